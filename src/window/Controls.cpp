#include "window/Controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Places in twips. The buttons and the status label are as high as the strip
// (the handlers read the label's height as the strip's); neighbouring buttons
// overlap by 15 twips, go ends where qtxt begins, and clear reaches 15 twips
// past the right edge of the client area.
constexpr int strip = int(scene::stripHeight);
constexpr TwipRect addqPlace{0, 0, 705, strip};
constexpr TwipRect addqmPlace{690, 0, 675, strip};
constexpr TwipRect delqPlace{1350, 0, 1065, strip};
constexpr TwipRect goPlace{2400, 0, 600, strip};
constexpr TwipRect qtxtPlace{3000, 0, 825, strip};
constexpr TwipRect vqPlace{3840, 0, 1230, 255};
constexpr TwipRect densitPlace{5070, 0, 405, 255};
constexpr TwipRect densityPlace{5475, 0, 1230, 255};
constexpr TwipRect clearPlace{6705, 0, 765, 255};
constexpr TwipRect zorvintPlace{6840, 5100, 585, 165};
// Load replaces this box before the window is first shown.

// The desktop's colours by role. Qt's palette has no role for a menu or for
// an inactive border: both take the window colour, the border the inactive
// group's.
QColor buttonColour(const QWidget *w) { return w->palette().color(QPalette::Button); }
QColor menuColour(const QWidget *w) { return w->palette().color(QPalette::Window); }
QColor inactiveBorderColour(const QWidget *w)
{
    return w->palette().color(QPalette::Inactive, QPalette::Window);
}

QFont font(const char *family)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(8.25);
    f.setWeight(QFont::Normal);
    return f;
}

// Enter clicks the focused button, as Space does and as often: once a press,
// not again on each repeat of a held key. Qt clicks on Enter only a dialog's
// default buttons, and making these such would change how they look.
class Button : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (!enter || (e->modifiers() & ~Qt::KeypadModifier)) {
            QPushButton::keyPressEvent(e);
            return;
        }
        e->accept();
        if (!e->isAutoRepeat())
            click();
    }
};

// Right steps the scroll bar towards its maximum and Left towards its
// minimum, like its arrow buttons. Qt turns the two keys round on a scroll
// bar, along with the wheel.
class ScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        const bool left = e->key() == Qt::Key_Left, right = e->key() == Qt::Key_Right;
        if (!left && !right) {
            QScrollBar::keyPressEvent(e);
            return;
        }
        e->accept();
        triggerAction(right != isRightToLeft() ? SliderSingleStepAdd : SliderSingleStepSub);
    }
};

QPushButton *button(QWidget *parent, const char *name, const char *text, const TwipRect &r)
{
    auto *b = new Button(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(pixels(r));
    b->setAutoDefault(false);
    return b;
}

// A bordered label showing one left-aligned line on an opaque background.
QLabel *label(QWidget *parent, const char *name, const char *text, const TwipRect &r,
              const QColor &colour)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(pixels(r));
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setLineWidth(1);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setIndent(1);
    l->setWordWrap(false);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    l->setPalette(p);
    l->setAutoFillBackground(true);
    return l;
}

QScrollBar *bar(QWidget *parent, const char *name, const TwipRect &r, int min, int max, int small,
                int large, int value)
{
    auto *s = new ScrollBar(Qt::Horizontal, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setGeometry(pixels(r));
    s->setRange(min, max);
    s->setSingleStep(small);
    s->setPageStep(large);
    s->setValue(value);
    // Change comes once a change is complete: nothing while the thumb is
    // dragged, one on its release.
    s->setTracking(false);
    s->setFocusPolicy(Qt::StrongFocus);
    // Qt's own menu for a scroll bar waits for a choice; a right press here
    // is just a press.
    s->setContextMenuPolicy(Qt::NoContextMenu);
    return s;
}

// A fixed inscription: disabled, borderless, in the desktop's menu colour.
QLineEdit *inscription(QWidget *parent, const char *name, const char *text, const TwipRect &r)
{
    auto *e = new QLineEdit(QString::fromUtf8(text), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(pixels(r));
    e->setFrame(false);
    e->setEnabled(false);
    e->setFocusPolicy(Qt::NoFocus);
    e->setTextMargins(0, 0, 0, 0);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, menuColour(parent));
    p.setColor(QPalette::Window, menuColour(parent));
    e->setPalette(p);
    e->setAutoFillBackground(true);
    return e;
}

} // namespace

Controls buildControls(QWidget *window)
{
    // Where the desktop lacks Times New Roman, fontconfig puts Liberation
    // Serif, which has its metrics, in its place by itself; for the old bitmap
    // MS Sans Serif it knows nothing, so we name its heirs.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans")});
    window->setFont(font("Times New Roman"));

    Controls c;
    c.addq = button(window, "addq", "доб(+q)", addqPlace);
    c.addqm = button(window, "addqm", "доб(-q)", addqmPlace);
    c.delq = button(window, "delq", "удалить", delqPlace);
    c.go = button(window, "go", "строй", goPlace);
    c.qtxt = label(window, "qtxt", "q(1)=", qtxtPlace, inactiveBorderColour(window));
    // VQ's thumb stands at the right end until Load moves it.
    c.VQ = bar(window, "VQ", vqPlace, scene::minValue, scene::maxValue, 1, 1, scene::maxValue);
    c.densit = label(window, "densit", "lmax", densitPlace, buttonColour(window));
    c.density = bar(window, "density", densityPlace, 1, scene::maxDensity, 1, 16, 1);
    c.clear = button(window, "clear", "стереть", clearPlace);
    c.clear->setFont(font("MS Sans Serif"));
    c.zorvint = inscription(window, "zorvint", "Zorvint", zorvintPlace);

    // Only the background and the circles belong to the window's pointer
    // handlers.
    for (QWidget *w : std::initializer_list<QWidget *>{c.addq, c.addqm, c.delq, c.go, c.qtxt, c.VQ,
                                                       c.densit, c.density, c.clear})
        w->setAttribute(Qt::WA_NoMousePropagation);

    QWidget::setTabOrder(c.addq, c.addqm);
    QWidget::setTabOrder(c.addqm, c.delq);
    QWidget::setTabOrder(c.delq, c.go);
    QWidget::setTabOrder(c.go, c.VQ);
    QWidget::setTabOrder(c.VQ, c.clear);
    QWidget::setTabOrder(c.clear, c.density);
    return c;
}
