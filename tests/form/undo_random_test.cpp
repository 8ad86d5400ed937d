// Seeded random use with undo and redo among the commands. A model keeps every
// scene the charges have passed through; after each undo and redo the window
// must show the scene the model expects, and at the end an undo all the way
// back must give the scene the run started from.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Undoable.h"

namespace {

class Session {
public:
    explicit Session(uint32_t seed) : gen(seed)
    {
        for (int k = 0; k < 4000; k++)
            u.w.randoms.push_back(real(0, 1));
        u.f.load();
        model.push_back(take(u.f));
    }

    void step()
    {
        static const double weights[] = {6, 5, 4, 5, 8, 3, 2, 1, 1, 1, 5, 3, 1};
        std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
        did = pick(gen);
        switch (did) {
        case 0:
            u.addPlus();
            break;
        case 1:
            u.addMinus();
            break;
        case 2: // delete, mostly with a charge selected
            if (chance(0.8))
                clickTwice();
            u.remove();
            break;
        case 3:
            u.w.setVQValue(int16_t(between(-50, 50)));
            break;
        case 4:
            drag();
            break;
        case 5:
            clickTwice();
            break;
        case 6:
            openSome();
            break;
        case 7:
            u.f.goClick();
            break;
        case 8:
            u.f.clearClick();
            break;
        case 9:
            u.w.setDensityValue(int16_t(between(1, 3)));
            break;
        case 10:
            return undo();
        case 11:
            return redo();
        default: // Ctrl+Z with the button held
            did = 12;
            return heldUndo();
        }
        settle();
    }

    // Undoes every step and checks the run is back where it began.
    void unwind()
    {
        while (u.h.undo())
            pos--;
        EXPECT_EQ(pos, 0u);
        expectShown(u, model[0], "all undone");
    }

private:
    Undoable u;
    std::mt19937 gen;
    std::vector<Scene> model; // the scenes the charges went through
    size_t pos = 0;           // where the table is among them
    int did = 0;              // the last action, named in a failure
    static constexpr const char *names[] = {"доб(+q)",
                                            "доб(-q)",
                                            "удалить",
                                            "VQ",
                                            "drag",
                                            "double-click",
                                            "open",
                                            "строй",
                                            "стереть",
                                            "density",
                                            "undo",
                                            "redo",
                                            "undo with the button held"};

    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }
    float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); }
    bool chance(double p) { return std::bernoulli_distribution(p)(gen); }

    // After a command: a change to the charges is a step, which drops the
    // scenes that could have been redone.
    void settle()
    {
        note();
        EXPECT_EQ(u.h.size(), model.size() - 1) << names[did];
        EXPECT_EQ(u.h.undoable(), pos) << names[did];
    }

    // The model's side of a change; the history makes its step when the
    // command ends, or when an undo closes a drag still held.
    void note()
    {
        const Scene now = take(u.f);
        if (!(now == model[pos])) {
            model.resize(pos + 1);
            model.push_back(now);
            pos++;
        }
    }

    void undo()
    {
        const bool can = pos > 0;
        EXPECT_EQ(u.h.undo(), can);
        pos -= can;
        check(can, "undone");
    }

    void redo()
    {
        const bool can = pos + 1 < model.size();
        EXPECT_EQ(u.h.redo(), can);
        pos += can;
        check(can, "redone");
    }

    // An undo or redo with nothing to do leaves the scene as the commands
    // left it, selection and all.
    void check(bool restored, const char *what)
    {
        if (restored)
            expectShown(u, model[pos], what);
        else
            EXPECT_TRUE(take(u.f) == model[pos]) << what;
    }

    // On a charge, its edge included, or anywhere on the background.
    void point(float &x, float &y)
    {
        if (chance(0.7)) {
            const int i = between(1, u.f.nq);
            x = float(u.f.xq[i]) + real(-70, 70);
            y = float(u.f.yq[i]) + real(-70, 70);
        } else {
            x = real(0, u.w.clientW);
            y = real(u.w.qtxtH, u.w.clientH);
        }
    }

    void drag()
    {
        float x, y;
        point(x, y);
        u.press(x, y);
        for (int k = between(1, 4); k > 0; k--) {
            x = real(-1000, u.w.clientW + 1000);
            y = real(-1000, u.w.clientH + 1000);
            u.move(x, y);
            // Now and then a key works a button while the mouse is held.
            if (chance(0.05))
                chance(0.5) ? u.addMinus() : u.remove();
        }
        u.release(x, y);
    }

    void clickTwice()
    {
        float x, y;
        point(x, y);
        u.doubleClick(x, y);
    }

    // Another scene now and then, and now and then one the table cannot hold.
    void openSome()
    {
        Scene s;
        s.charges.resize(chance(0.1) ? 51 : between(1, 50));
        for (int i = 1; i <= std::min(int(s.charges.size()), 50); i++) {
            s.charges[i - 1].x = real(0, u.w.clientW);
            s.charges[i - 1].y = real(u.w.qtxtH, u.w.clientH) + 1.0 / 3;
            s.charges[i - 1].q = int16_t(between(-50, 50));
        }
        if (chance(0.5))
            s.density = between(1, 3);
        u.openSet(s);
    }

    void heldUndo()
    {
        float x, y;
        point(x, y);
        u.press(x, y);
        u.move(real(0, u.w.clientW), real(u.w.qtxtH, u.w.clientH));
        note();
        undo();
        u.move(real(0, u.w.clientW), real(u.w.qtxtH, u.w.clientH));
        u.release(x, y);
        settle();
    }
};

} // namespace

TEST(UndoRandomUse, UndoAllTheWayBackGivesTheStartingScene)
{
    for (uint32_t seed = 1; seed <= 60 && !HasFailure(); seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Session run(seed);
        for (int k = 0; k < 400 && !HasFailure(); k++)
            run.step();
        run.unwind();
    }
}
