#include "window/Controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <vector>

#include "app/Controls.h"

namespace {

// A control's place, from the table every front end lays its controls out by.
QRect place(const ControlEntry &c)
{
    const PixelPlace p = pixelPlace(c);
    return {p.left, p.top, p.width, p.height};
}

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

QPushButton *button(QWidget *parent, const char *name)
{
    const ControlEntry &c = control(name);
    auto *b = new Button(QString::fromUtf8(c.text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place(c));
    b->setAutoDefault(false);
    if (!c.tip.empty())
        b->setToolTip(QString::fromStdString(c.tip));
    return b;
}

// A bordered label showing one left-aligned line on an opaque background.
QLabel *label(QWidget *parent, const char *name, const QColor &colour)
{
    const ControlEntry &c = control(name);
    auto *l = new QLabel(QString::fromUtf8(c.text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place(c));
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

QScrollBar *bar(QWidget *parent, const char *name)
{
    const ControlEntry &c = control(name);
    auto *s = new ScrollBar(Qt::Horizontal, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setGeometry(place(c));
    s->setRange(c.bar.min, c.bar.max);
    s->setSingleStep(c.bar.small);
    s->setPageStep(c.bar.large);
    s->setValue(c.bar.start);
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
QLineEdit *inscription(QWidget *parent, const char *name)
{
    const ControlEntry &c = control(name);
    auto *e = new QLineEdit(QString::fromUtf8(c.text), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(place(c));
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
    c.addq = button(window, "addq");
    c.addqm = button(window, "addqm");
    c.delq = button(window, "delq");
    c.go = button(window, "go");
    c.qtxt = label(window, "qtxt", inactiveBorderColour(window));
    c.VQ = bar(window, "VQ");
    c.densit = label(window, "densit", buttonColour(window));
    c.density = bar(window, "density");
    c.clear = button(window, "clear");
    c.clear->setFont(font("MS Sans Serif"));
    c.zorvint = inscription(window, "zorvint");

    // Only the background and the circles belong to the window's pointer
    // handlers.
    for (QWidget *w : std::initializer_list<QWidget *>{c.addq, c.addqm, c.delq, c.go, c.qtxt, c.VQ,
                                                       c.densit, c.density, c.clear})
        w->setAttribute(Qt::WA_NoMousePropagation);

    const std::vector<const ControlEntry *> tabbed = tabOrder();
    for (std::size_t i = 1; i < tabbed.size(); i++)
        QWidget::setTabOrder(window->findChild<QWidget *>(QString::fromLatin1(tabbed[i - 1]->name)),
                             window->findChild<QWidget *>(QString::fromLatin1(tabbed[i]->name)));
    return c;
}
