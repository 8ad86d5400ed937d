#include "window/MainWindow.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include "window/Twips.h"

namespace {

// The window as laid out, in twips.
constexpr TwipRect client{0, 0, 7455, 5295};
constexpr TwipRect addqPlace{0, 0, 705, 270};
constexpr TwipRect addqmPlace{690, 0, 675, 270};
constexpr TwipRect delqPlace{1350, 0, 1065, 270};
constexpr TwipRect goPlace{2400, 0, 600, 270};
constexpr TwipRect qtxtPlace{3000, 0, 825, 270};
constexpr TwipRect vqPlace{3840, 0, 1230, 255};
constexpr TwipRect densitPlace{5070, 0, 405, 255};
constexpr TwipRect densityPlace{5475, 0, 1230, 255};
constexpr TwipRect clearPlace{6705, 0, 765, 255};
constexpr TwipRect zorvintPlace{6840, 5100, 585, 165};
constexpr TwipRect shape1Place{2070, 1680, 615, 585};

constexpr uint32_t background = 0x00C0C0C0;

// The desktop's colours by the roles the layout names. Qt's palette has no
// role for a menu or for an inactive border: both take the window colour,
// the border the inactive group's.
QColor buttonColour(const QWidget *w) { return w->palette().color(QPalette::Button); }
QColor menuColour(const QWidget *w) { return w->palette().color(QPalette::Window); }
QColor inactiveBorderColour(const QWidget *w)
{
    return w->palette().color(QPalette::Inactive, QPalette::Window);
}
QColor windowTextColour(const QWidget *w) { return w->palette().color(QPalette::WindowText); }

QFont layoutFont(const char *family)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(8.25);
    font.setWeight(QFont::Normal);
    return font;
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

// What a screen reader says of a control: what it is, and what it does.
void describe(QWidget *w, const char *name, const char *description)
{
    w->setAccessibleName(QString::fromUtf8(name));
    w->setAccessibleDescription(QString::fromUtf8(description));
}

// Qt gives a plain top-level widget the role of a pane (a filler, on the
// accessibility bus); this one is the program's window, named by its caption.
QAccessibleInterface *asWindow(const QString &, QObject *o)
{
    auto *w = dynamic_cast<MainWindow *>(o);
    return w ? new QAccessibleWidget(w, QAccessible::Window) : nullptr;
}

QString qtxtName(const QString &text) { return QStringLiteral("Заряд ") + text; }

QPushButton *button(QWidget *parent, const char *name, const char *text, const TwipRect &r)
{
    auto *b = new Button(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(pixels(r));
    b->setAutoDefault(false);
    return b;
}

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
    // Qt's own menu for a scroll bar speaks English and waits for a choice;
    // a right press here is just a press.
    s->setContextMenuPolicy(Qt::NoContextMenu);
    return s;
}

Surface::Circle firstCircle()
{
    Surface::Circle c;
    c.exists = true;
    c.visible = true;
    c.left = float(shape1Place.left);
    c.top = float(shape1Place.top);
    c.width = float(shape1Place.width);
    c.height = float(shape1Place.height);
    c.fill = red;
    c.tag = "0";
    return c;
}

// The buttons and modifier keys as the pointer handlers number them.
int buttonCode(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

int shiftCode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      surface(pixels(client).size(), devicePixelRatioF(), background, windowTextColour(this).rgb(),
              firstCircle())
{
    setWindowTitle(QStringLiteral("Зарион - версия 1.1"));
    setFixedSize(pixels(client).size());
    // Every pixel comes from the raster: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // moves count with no button held, too

    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/zarion-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    // Where the desktop lacks the layout's fonts, fontconfig puts Liberation
    // Serif, which has the metrics of Times New Roman, in its place by itself;
    // for the old bitmap sans it knows nothing, so we name its heirs.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans")});
    setFont(layoutFont("Times New Roman"));

    addq = button(this, "addq", "доб(+q)", addqPlace);
    addqm = button(this, "addqm", "доб(-q)", addqmPlace);
    delq = button(this, "delq", "удалить", delqPlace);
    go = button(this, "go", "строй", goPlace);
    qtxt = label(this, "qtxt", "q(1)=", qtxtPlace, inactiveBorderColour(this));
    VQ = bar(this, "VQ", vqPlace, -50, 50, 1, 1, 50);
    densit = label(this, "densit", "lmax", densitPlace, buttonColour(this));
    density = bar(this, "density", densityPlace, 1, 256, 1, 16, 1);
    clear = button(this, "clear", "стереть", clearPlace);
    clear->setFont(layoutFont("MS Sans Serif"));

    zorvint = new QLineEdit(QStringLiteral("Zorvint"), this);
    zorvint->setObjectName(QStringLiteral("zorvint"));
    zorvint->setGeometry(pixels(zorvintPlace));
    zorvint->setFrame(false);
    zorvint->setEnabled(false);
    zorvint->setFocusPolicy(Qt::NoFocus);
    zorvint->setTextMargins(0, 0, 0, 0);
    QPalette menu = zorvint->palette();
    menu.setColor(QPalette::Base, menuColour(this));
    menu.setColor(QPalette::Window, menuColour(this));
    zorvint->setPalette(menu);
    zorvint->setAutoFillBackground(true);

    // The labels and the scroll bars keep the pointer to themselves, like the
    // buttons: only the background and the circles belong to the window's
    // pointer handlers.
    for (QWidget *w :
         std::initializer_list<QWidget *>{addq, addqm, delq, go, qtxt, VQ, densit, density, clear})
        w->setAttribute(Qt::WA_NoMousePropagation);

    QAccessible::installFactory(asWindow); // Qt keeps it once, however many windows
    // Read out by screen readers. The window is named by its caption; the
    // status label's name carries its text, so that a change of the current
    // charge is heard as it is seen.
    setAccessibleDescription(QStringLiteral(
        "Поле с зарядами: красный круг — положительный заряд, синий — отрицательный, "
        "лиловый — нулевой, серый — выбранный. Круг перетаскивается мышью; двойной щелчок "
        "по кругу выбирает заряд и делает его текущим, следующий снимает выбор."));
    describe(addq, "Добавить положительный заряд",
             "Стирает линии и ставит новый заряд +12 в случайное место окна; зарядов не "
             "больше 50.");
    describe(addqm, "Добавить отрицательный заряд",
             "Ставит новый заряд -12 в случайное место окна; зарядов не больше 50.");
    describe(delq, "Удалить выбранный заряд",
             "Удаляет заряд, выбранный двойным щелчком; последний заряд не удаляется.");
    describe(go, "Построить линии",
             "Стирает линии и для каждого ненулевого заряда рисует эквипотенциальную линию "
             "поля всех зарядов.");
    qtxt->setAccessibleName(qtxtName(qtxt->text()));
    qtxt->setAccessibleDescription(QStringLiteral("Номер и величина текущего заряда."));
    describe(VQ, "Величина заряда", "Задаёт величину текущего заряда, от -50 до 50.");
    describe(densit, "Подпись длины линии", "Подпись к полосе «Длина линии».");
    densit->setBuddy(density);
    describe(density, "Длина линии", "Задаёт длину каждой строящейся линии, от 1 до 256.");
    describe(clear, "Стереть линии", "Стирает нарисованные линии; заряды остаются.");
    describe(zorvint, "Надпись Zorvint", "Неизменная надпись в правом нижнем углу окна.");

    setTabOrder(addq, addqm);
    setTabOrder(addqm, delq);
    setTabOrder(delq, go);
    setTabOrder(go, VQ);
    setTabOrder(VQ, clear);
    setTabOrder(clear, density);

    wire(addq, &Form1::addqClick);
    wire(addqm, &Form1::addqmClick);
    wire(delq, &Form1::delqClick);
    wire(go, &Form1::goClick);
    wire(clear, &Form1::clearClick);
    connect(VQ, &QScrollBar::valueChanged, this, [this] { handle([this] { f.vqChange(); }); });
    connect(density, &QScrollBar::valueChanged, this,
            [this] { handle([this] { f.densityChange(); }); });

    f.load();
    surface.takeDirty(); // the first show paints everything

    addq->setFocus();
    const QSize outer = outerSize();
    const QRect screen = this->screen()->availableGeometry();
    move(screen.x() + (screen.width() - outer.width()) / 2,
         screen.y() + (screen.height() - outer.height()) / 2);
}

void MainWindow::wire(QPushButton *b, void (Form1::*handler)())
{
    connect(b, &QPushButton::clicked, this, [this, handler] { handle([&] { (f.*handler)(); }); });
}

// Everything touched so far goes to the screen before this returns.
void MainWindow::showNow()
{
    repaint(surface.takeDirty());
    shown = std::chrono::steady_clock::now();
}

void MainWindow::clearSurface()
{
    surface.clear();
    showNow();
}

void MainWindow::drawSegment(double x1, double y1, double x2, double y2, uint32_t c)
{
    surface.line(x1, y1, x2, y2, c);
    // The build runs without returning to the event loop, so the lines reach
    // the screen from here, at about the display's rate. The clock is read
    // only every so many segments: a segment costs less than reading it.
    using namespace std::chrono_literals;
    if (++drawn % 64 == 0 && std::chrono::steady_clock::now() - shown >= 16ms)
        showNow();
}

// Where the window system has not reported the frame yet (X11, before the
// window is mapped, which is when Load runs), the frame is estimated as the
// style's title bar above and its frame width on every side.
QSize MainWindow::outerSize() const
{
    const QRect frame = frameGeometry();
    if (frame.size() != size())
        return frame.size();
    const int fw = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int tb = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return size() + QSize(2 * fw, tb + 2 * fw);
}

float MainWindow::outerWidth() { return twips(outerSize().width()); }
float MainWindow::outerHeight() { return twips(outerSize().height()); }
float MainWindow::clientWidth() { return twips(width()); }
float MainWindow::clientHeight() { return twips(height()); }
float MainWindow::qtxtHeight() { return twips(qtxt->height()); }

void MainWindow::setQtxtText(const std::string &text)
{
    qtxt->setText(QString::fromStdString(text));
    qtxt->setAccessibleName(qtxtName(qtxt->text()));
}

void MainWindow::setGoCaption(const std::string &text)
{
    go->setText(QString::fromStdString(text));
    go->repaint(); // shows at once, while the build runs
}

int16_t MainWindow::barValue(Bar b) { return int16_t((b == Bar::VQ ? VQ : density)->value()); }

// A different value emits valueChanged, which runs VQ's Change before
// setValue returns.
void MainWindow::setVQValue(int16_t v) { VQ->setValue(v); }
void MainWindow::setDensityValue(int16_t v) { density->setValue(v); }

void MainWindow::createShape(int n) { surface.create(n); }
void MainWindow::destroyShape(int n) { surface.destroy(n); }

void MainWindow::setShapeWidth(int i, float w)
{
    surface.change(i, [w](Surface::Circle &c) { c.width = w; });
}

void MainWindow::setShapeHeight(int i, float h)
{
    surface.change(i, [h](Surface::Circle &c) { c.height = h; });
}

void MainWindow::setShapeLeft(int i, float left)
{
    surface.change(i, [left](Surface::Circle &c) { c.left = left; });
}

void MainWindow::setShapeTop(int i, float top)
{
    surface.change(i, [top](Surface::Circle &c) { c.top = top; });
}

void MainWindow::setShapeFill(int i, uint32_t fill)
{
    surface.change(i, [fill](Surface::Circle &c) { c.fill = fill; });
}

void MainWindow::setShapeTag(int i, const std::string &tag) { surface.setTag(i, tag); }

void MainWindow::showShape(int i)
{
    surface.change(i, [](Surface::Circle &c) { c.visible = true; });
}

void MainWindow::repaintShape(int i)
{
    surface.change(i, [](Surface::Circle &) {});
    showNow();
}

void MainWindow::bringShapeToFront(int i) { surface.raise(i); }

void MainWindow::beep() { QApplication::beep(); }

void MainWindow::seedRandomFromClock()
{
    const auto t = std::chrono::system_clock::now().time_since_epoch().count();
    std::seed_seq seed{uint32_t(t), uint32_t(uint64_t(t) >> 32)};
    gen.seed(seed);
}

// 24 random bits over 2^24: never 1.
float MainWindow::nextRandom() { return float(gen() >> 8) * 0x1p-24f; }

void MainWindow::paintEvent(QPaintEvent *e)
{
    // On a screen of another scale the raster follows the new pixel ratio;
    // like any repaint of the whole window, that loses the segments.
    if (devicePixelRatioF() != surface.ratio()) {
        surface.rescale(devicePixelRatioF());
        surface.takeDirty();
        update();
    }
    const QRect r = e->rect();
    const double k = surface.ratio();
    QPainter p(this);
    p.drawImage(QRectF(r), surface.image(),
                QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k));
}

void MainWindow::mousePressEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    handle([&] {
        f.mouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), twips(p.x()), twips(p.y()));
    });
}

void MainWindow::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    handle([&] {
        f.mouseMove(buttonCode(e->buttons()), shiftCode(e->modifiers()), twips(p.x()),
                    twips(p.y()));
    });
}

void MainWindow::mouseReleaseEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    handle([&] {
        f.mouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), twips(p.x()), twips(p.y()));
    });
}

// Qt reports the second press of a double-click as the double-click alone;
// QWidget's own handler would take it for a press as well.
void MainWindow::mouseDoubleClickEvent(QMouseEvent *)
{
    handle([this] { f.dblClick(); });
}
