// The keyboard alone: the keys of the drawing area pick the current charge
// or an end of the tape, move it, change a charge's value, add, select and
// delete, each saying what it did; and the area's spoken description of the
// scene.

#include <gtest/gtest.h>

#include "AppRig.h"
#include "app/App.h"
#include "app/Controls.h"
#include "app/Keys.h"
#include "Speaking.h"
#include "lang/Language.h"

namespace {

constexpr double cm = scene::gridStep;
constexpr int shift = 1, ctrl = 2, alt = 4;

using Item = App::Item;
using Kind = App::Kind;

std::string said(App &a, const char *key, int bits = 0) { return a.key(key, bits).said; }

} // namespace

TEST(Keys, AloneTheyPlaceTwoChargesAndMoveOneByACentimetre)
{
    AppRig r(false);
    App &a = r.a;
    EXPECT_EQ(said(a, "Insert"), "Добавлен. Заряд 2 из 2: 12 нКл, x 4,78 см, y 5,63 см");
    EXPECT_EQ(said(a, "Insert", shift).rfind("Добавлен. Заряд 3 из 3: −12 нКл", 0), 0u);
    ASSERT_EQ(a.f.nq, 3);
    EXPECT_EQ(a.f.q[3], -12);
    // The new charge is the current one, and the one the keys move.
    EXPECT_EQ(a.f.ich, 3);
    EXPECT_EQ(said(a, "PageUp").rfind("Заряд 2 из 3: 12 нКл", 0), 0u);
    const double x = a.f.xq[2], y = a.f.yq[2];
    for (int k = 0; k < 10; k++)
        a.key("ArrowRight", 0);
    EXPECT_NEAR(a.f.xq[2], x + cm, 1e-9);
    EXPECT_EQ(a.f.yq[2], y);
    EXPECT_NEAR(r.w.shapes[2].left, x + cm - a.f.R, 1e-3) << "the circle goes with it";
    EXPECT_EQ(r.w.qtxt, "q( 2)= 12");
    // Every move is a step of its own, as is every charge added.
    EXPECT_EQ(a.h.undoable(), 12u);
    a.undo();
    EXPECT_NEAR(a.f.xq[2], x + 0.9 * cm, 1e-9);
}

TEST(Keys, EachMovesOrChangesTheCurrentChargeAsItsEntrySays)
{
    const struct {
        const char *key;
        int shift;
        double x, y; // of charge 1, from (3000, 2500)
        int q;       // from 12
    } cases[] = {
        {"ArrowLeft", 0, 3000 - 56.7, 2500, 12},
        {"ArrowRight", 0, 3000 + 56.7, 2500, 12},
        {"ArrowUp", shift, 3000, 2500 - cm, 12},
        {"ArrowDown", ctrl, 3000, 2515, 12},
        {"Equal", 0, 3000, 2500, 13},
        {"NumpadAdd", shift, 3000, 2500, 22},
        {"Minus", 0, 3000, 2500, 11},
        {"NumpadSubtract", shift, 3000, 2500, 2},
    };
    for (const auto &c : cases) {
        AppRig r;
        const App::KeyAnswer answer = r.a.key(c.key, c.shift);
        EXPECT_TRUE(answer.taken) << c.key;
        EXPECT_NEAR(r.a.f.xq[1], c.x, 1e-9) << c.key;
        EXPECT_NEAR(r.a.f.yq[1], c.y, 1e-9) << c.key;
        EXPECT_EQ(r.a.f.q[1], c.q) << c.key;
        EXPECT_EQ(r.a.f.q[2], -12) << c.key;
        EXPECT_EQ(r.w.beeps, 0) << c.key;
    }

    // The value goes through VQ, held to its range, and the label shows it.
    AppRig r;
    EXPECT_EQ(said(r.a, "Equal", shift), "Заряд 1: 22 нКл");
    for (int k = 0; k < 4; k++)
        r.a.key("Equal", shift);
    EXPECT_EQ(r.a.f.q[1], 50);
    EXPECT_EQ(r.w.vq, 50);
    EXPECT_EQ(r.w.qtxt, "q( 1)= 50");
    EXPECT_EQ(said(r.a, "Minus", shift), "Заряд 1: 40 нКл");

    // Keys of no entry, or with other keys held, are not the area's.
    for (const auto &[key, bits] : std::initializer_list<std::pair<const char *, int>>{
             {"ArrowLeft", alt}, {"ArrowLeft", shift | ctrl}, {"Insert", ctrl}, {"KeyA", 0}}) {
        EXPECT_FALSE(r.a.key(key, bits).taken) << key << " " << bits;
    }
    EXPECT_EQ(r.a.f.xq[1], 3000);
    EXPECT_EQ(r.a.f.nq, 2);
}

TEST(Keys, MovesStayInTheAreaAndGoFromNodeToNodeOnTheGrid)
{
    AppRig r;
    App &a = r.a;
    a.focus({Kind::charge, 2});
    a.moveItem(a.focused(), -5000, -5000);
    EXPECT_EQ(a.f.xq[2], 0);
    EXPECT_EQ(a.f.yq[2], r.w.qtxtH);
    a.moveItem(a.focused(), 1e6, 1e6);
    EXPECT_EQ(a.f.xq[2], r.w.clientW);
    EXPECT_EQ(a.f.yq[2], r.w.clientH);

    // With the grid shown even a pixel's step reaches the next node.
    a.setChecked(Command::grid, true);
    a.focus({Kind::charge, 1});
    a.key("ArrowRight", ctrl);
    EXPECT_EQ(a.f.xq[1], 6 * cm);
    EXPECT_EQ(a.f.yq[1], 4 * cm);
    a.key("ArrowRight", 0);
    EXPECT_EQ(a.f.xq[1], 7 * cm);
    a.key("ArrowUp", shift);
    EXPECT_EQ(a.f.yq[1], 3 * cm);
    EXPECT_EQ(said(a, "ArrowLeft"), "Заряд 1 из 2: 12 нКл, x 6,00 см, y 3,00 см");
}

TEST(Keys, PageDownWalksTheChargesThenTheEndsOfTheTape)
{
    AppRig r;
    App &a = r.a;
    a.layTape({1000, 1000, 1000 + 2 * cm, 1000});
    std::vector<Item> walked;
    for (int k = 0; k < 5; k++) {
        a.key("PageDown", 0);
        walked.push_back(a.focused());
    }
    const std::vector<Item> order = {{Kind::charge, 2},
                                     {Kind::tapeEnd, 1},
                                     {Kind::tapeEnd, 2},
                                     {Kind::charge, 1},
                                     {Kind::charge, 2}};
    EXPECT_EQ(walked, order);
    a.key("PageUp", 0);
    EXPECT_EQ(said(a, "PageUp"), "Конец 2 рулетки: x 3,76 см, y 1,76 см, длина 2,00 см");

    // An end moves by the same keys; it has no value and is no charge to
    // select, and the current charge stays the one it was.
    a.key("ArrowRight", shift);
    EXPECT_EQ(a.tape->x2, 1000 + 3 * cm);
    EXPECT_EQ(r.w.beeps, 0);
    EXPECT_EQ(said(a, "Equal"), "Величина есть только у заряда.");
    EXPECT_EQ(said(a, "Enter"), "Выбирается только заряд.");
    EXPECT_EQ(r.w.beeps, 2);
    EXPECT_EQ(a.f.ich, 1);
    EXPECT_EQ(a.f.q[1], 12);
    EXPECT_FALSE(a.f.sel);

    // Put away, the tape leaves the keys to the current charge.
    a.setChecked(Command::tape, false);
    EXPECT_EQ(a.focused(), (Item{Kind::charge, 1}));
    EXPECT_EQ(said(a, "PageDown").rfind("Заряд 2 из 2", 0), 0u);
}

TEST(Keys, AnEndOfTheTapeComesOntoACentreAndLeavesItStepByStep)
{
    AppRig r;
    App &a = r.a;
    a.layTape({3000 - 2 * cm, 2550, 1000, 4000});
    a.focus({Kind::tapeEnd, 1});
    a.key("ArrowRight", shift);
    EXPECT_EQ(a.tape->x1, 3000 - cm);
    a.key("ArrowRight", shift); // within a circle's width of charge 1
    EXPECT_EQ(a.tape->x1, 3000);
    EXPECT_EQ(a.tape->y1, 2500);
    a.key("ArrowRight", 0);
    EXPECT_NEAR(a.tape->x1, 3056.7, 1e-9);
    EXPECT_EQ(a.h.undoable(), 0u) << "the tape is no charge";
}

TEST(Keys, EnterSelectsAsADoubleClickAndDeleteRemovesTheSelected)
{
    AppRig r;
    App &a = r.a;
    EXPECT_EQ(said(a, "Delete"), "Нет выбранного заряда: выберите его клавишей Enter.");
    EXPECT_EQ(r.w.beeps, 1);
    EXPECT_EQ(a.f.nq, 2);

    EXPECT_EQ(said(a, "Enter"), "Заряд 1 выбран: Delete удалит его.");
    EXPECT_TRUE(a.f.sel);
    EXPECT_EQ(a.f.qsel, 1);
    EXPECT_EQ(r.w.shapes[1].fill, scene::grey);
    EXPECT_EQ(said(a, "Enter"), "Выбор снят; текущий заряд 1.");
    EXPECT_FALSE(a.f.sel);
    EXPECT_EQ(r.w.shapes[1].fill, scene::red);

    // Another charge made current ends the selection: the one selected is
    // always the current one.
    a.key("Enter", 0);
    a.key("PageDown", 0);
    EXPECT_FALSE(a.f.sel);
    EXPECT_EQ(a.f.ich, 2);
    EXPECT_EQ(r.w.shapes[1].fill, scene::red);
    EXPECT_EQ(r.w.qtxt, "q( 2)=-12");
    EXPECT_EQ(r.w.vq, -12);

    // The last slot's charge removed, the current one is the last there is.
    a.key("Enter", 0);
    EXPECT_EQ(said(a, "Delete"), "Заряд 2 удалён. Зарядов: 1.");
    EXPECT_EQ(a.f.nq, 1);
    EXPECT_EQ(a.f.ich, 1);
    EXPECT_EQ(r.w.qtxt, "q( 1)= 12");
    a.key("Enter", 0);
    EXPECT_EQ(said(a, "Delete"), "Последний заряд не удаляется.");
    EXPECT_EQ(a.f.nq, 1);
    EXPECT_EQ(r.w.beeps, 2);

    // Adding and deleting are steps; selecting is none.
    EXPECT_EQ(a.h.undoable(), 1u);
    a.undo();
    EXPECT_EQ(a.f.nq, 2);
}

TEST(Keys, AFullTableRefusesTheNextCharge)
{
    AppRig r;
    r.w.randoms.assign(2 * scene::maxCharges, 0.5f);
    for (int k = 2; k < scene::maxCharges; k++)
        r.a.addq();
    ASSERT_EQ(r.a.f.nq, scene::maxCharges);
    r.a.focus({Kind::charge, 7});
    EXPECT_EQ(said(r.a, "Insert", shift), "Зарядов уже 50, больше нельзя.");
    EXPECT_EQ(r.w.beeps, 1);
    EXPECT_EQ(r.a.f.ich, 7);
}

TEST(Keys, TheAreaDescribesTheSceneAndWhatTheKeysActOn)
{
    AppRig r;
    App &a = r.a;
    EXPECT_EQ(a.areaSaid(), "Зарядов: 2. В фокусе: Заряд 1 из 2: 12 нКл, x 5,29 см, y 4,41 см.");
    a.layTape({1000, 1000, 1000 + 4.23 * cm, 1000});
    a.focus({Kind::charge, 2});
    a.key("Enter", 0);
    EXPECT_EQ(a.areaSaid(), "Зарядов: 2. Рулетка: 4,23 см. В фокусе: Заряд 2 из 2: −12 нКл, "
                            "x 7,94 см, y 4,41 см, выбран.");
    // After "удалить" the current charge may name a slot that is gone.
    a.step([&] { a.f.delqClick(); });
    EXPECT_EQ(a.f.ich, 2);
    EXPECT_EQ(a.areaSaid(), "Зарядов: 1. Рулетка: 4,23 см.");
    EXPECT_EQ(said(a, "ArrowLeft"), "Нет текущего заряда: выберите его клавишей PageDown.");
    EXPECT_EQ(said(a, "PageDown").rfind("Заряд 1 из 1", 0), 0u);
}

TEST(Keys, TheControlsThatDoTheSameNameTheirKeysForAScreenReader)
{
    const struct {
        const char *control, *keys;
    } cases[] = {
        {"addq", "Insert"}, {"addqm", "Shift+Insert"}, {"delq", "Delete"}, {"VQ", "= (или + на цифровой клавиатуре) и -"}};
    for (const auto &c : cases) {
        const std::string &d = control(c.control).description;
        EXPECT_NE(d.find(std::string("На поле с зарядами")), std::string::npos) << d;
        EXPECT_NE(d.find(c.keys), std::string::npos) << c.control << ": " << d;
    }
}

// The keys reach the voltmeter's probes and the sensors too: each walked to,
// moved and read out; a sensor's reading is said again after the charges
// change, and Delete takes the focused sensor away.
TEST(Keys, TheyMoveAndReadTheProbesAndTheSensors)
{
    AppRig r; // +12 at (3000, 2500), -12 at (4500, 2500)
    App &a = r.a;
    r.w.randoms = {0.5f, 0.5f, 0.25f, 0.5f, 0.75f, 0.75f, 0.1f, 0.9f};
    a.carryOut(Command::sensor);
    ASSERT_EQ(a.sensors.size(), 1u);
    EXPECT_EQ(a.focused(), (Item{Kind::sensor, 1})) << "a new sensor takes the keys";
    const Sensor s0 = a.sensors[0];
    const std::string moved = said(a, "ArrowRight", shift);
    EXPECT_NEAR(a.sensors[0].x, s0.x + cm, 1e-9);
    EXPECT_EQ(moved.rfind("Датчик 1 из 1: x ", 0), 0u) << moved;
    EXPECT_NE(moved.find(", напряжённость "), std::string::npos) << moved;
    EXPECT_NE(moved.find("°, потенциал "), std::string::npos) << moved;
    EXPECT_FALSE(a.h.canUndo()) << "a tool's move is no step";

    // The charge's move is said with the sensor's new reading.
    a.focus({Kind::charge, 1});
    const std::string before = a.toolsSaid();
    const std::string charge = said(a, "ArrowLeft", shift);
    EXPECT_EQ(a.f.xq[1], 3000 - cm);
    EXPECT_EQ(charge.rfind("Заряд 1 из 2: 12 нКл, x ", 0), 0u) << charge;
    const std::string after = a.toolsSaid();
    EXPECT_EQ(after.rfind("Датчик 1: ", 0), 0u) << after;
    EXPECT_NE(after, before);
    EXPECT_NE(charge.find(". " + after), std::string::npos) << charge;

    // The voltmeter's probes come after the charges in the walk.
    a.setChecked(Command::voltmeter, true);
    EXPECT_EQ(a.focused(), (Item{Kind::probe, 1}));
    const std::vector<Item> walk = a.items();
    ASSERT_EQ(walk.size(), 5u);
    EXPECT_EQ(walk[2], (Item{Kind::probe, 1}));
    EXPECT_EQ(walk[4], (Item{Kind::sensor, 1}));
    EXPECT_EQ(said(a, "PageDown").rfind("Щуп 2 вольтметра: x ", 0), 0u);
    const double y2 = a.voltmeter->y2;
    const std::string probe = said(a, "ArrowUp", ctrl);
    EXPECT_EQ(a.voltmeter->y2, y2 - 15);
    EXPECT_NE(probe.find(", потенциал "), std::string::npos) << probe;
    EXPECT_NE(probe.find(", разность потенциалов "), std::string::npos) << probe;
    EXPECT_NE(a.areaSaid().find("Вольтметр: разность потенциалов "), std::string::npos);
    EXPECT_NE(a.areaSaid().find("Датчиков: 1."), std::string::npos);

    // Refused: a value for a probe, Delete of a probe; Delete takes a sensor.
    EXPECT_EQ(said(a, "Equal"), "Величина есть только у заряда.");
    EXPECT_EQ(said(a, "Delete"), "Щуп убирается вместе с вольтметром: Ctrl+Shift+V.");
    EXPECT_EQ(r.w.beeps, 2);
    EXPECT_EQ(said(a, "PageDown").rfind("Датчик 1 из 1", 0), 0u);
    EXPECT_EQ(said(a, "Delete"), "Датчик 1 убран. Датчиков: 0.");
    EXPECT_TRUE(a.sensors.empty());
    EXPECT_EQ(a.focused().kind, Kind::charge) << "with the sensor gone, the current charge";
    EXPECT_EQ(r.w.marks.size(), 1u);
}

// What the area says is in the chosen language, tools and refusals included.
TEST(Keys, TheAreaSpeaksTheChosenLanguage)
{
    for (int language = 1; language < int(languages().size()); language++) {
        const Speaking speaking(language);
        const std::string code = languages()[std::size_t(language)].code;
        AppRig r;
        App &a = r.a;
        r.w.randoms = {0.5f, 0.5f, 0.25f, 0.5f, 0.75f, 0.75f, 0.1f, 0.9f};
        a.setChecked(Command::tape, true);
        a.layTape({1000, 1000, 2000, 1000});
        a.carryOut(Command::sensor);
        std::vector<std::string> texts{said(a, "ArrowRight")};
        a.setChecked(Command::voltmeter, true);
        texts.push_back(said(a, "ArrowUp", shift));
        texts.push_back(said(a, "Equal"));
        texts.push_back(said(a, "Delete"));
        a.focus({Kind::tapeEnd, 1});
        texts.push_back(said(a, "ArrowDown"));
        a.focus({Kind::charge, 1});
        texts.push_back(said(a, "ArrowLeft"));
        texts.push_back(said(a, "Delete"));
        texts.push_back(said(a, "Enter"));
        texts.push_back(said(a, "Delete"));
        texts.push_back(said(a, "Insert"));
        texts.push_back(a.areaSaid());
        for (const Marks &m : r.w.marks)
            for (const Label &l : m.labels)
                texts.push_back(l.text);
        for (const std::string &t : texts)
            EXPECT_TRUE(ofTheLanguage(code, t)) << code << ": " << t;
    }
}
