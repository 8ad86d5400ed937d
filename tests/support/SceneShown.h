#pragma once

#include <string>

#include "Rig.h"
#include "history/Restore.h"

// The table holds exactly the charges of s, and the window shows them as a
// scene put back or opened must look: Shape(1)..Shape(n) and no more, each
// visible, 2 R across, centred on its charge, in the colour of its sign and
// unmarked; nothing selected.
inline void expectShown(const Rig &r, const Scene &s, const std::string &what)
{
    Scene plain = s;
    plain.density.reset();
    EXPECT_TRUE(take(r.f) == plain) << what << ": the table differs";
    EXPECT_EQ(r.f.nq, int(s.charges.size())) << what;
    EXPECT_EQ(r.f.nqmax, int(s.charges.size())) << what;
    EXPECT_FALSE(r.f.sel) << what;
    EXPECT_EQ(r.f.qsel, 1) << what;
    for (int i = 1; i <= scene::maxCharges; i++) {
        const FakeWindow::Circle &c = r.w.shapes[i];
        ASSERT_EQ(c.exists, i <= int(s.charges.size())) << what << ": circle " << i;
        if (!c.exists)
            continue;
        EXPECT_EQ(r.f.cq[i], qcolor(s.charges[i - 1].q)) << what << ": slot " << i;
        EXPECT_TRUE(c.visible) << what << ": circle " << i;
        EXPECT_EQ(c.width, 2 * scene::R) << what << ": circle " << i;
        EXPECT_EQ(c.height, 2 * scene::R) << what << ": circle " << i;
        EXPECT_EQ(c.left, float(s.charges[i - 1].x - scene::R)) << what << ": circle " << i;
        EXPECT_EQ(c.top, float(s.charges[i - 1].y - scene::R)) << what << ": circle " << i;
        EXPECT_EQ(c.fill, qcolor(s.charges[i - 1].q)) << what << ": circle " << i;
        EXPECT_EQ(c.tag, "0") << what << ": circle " << i;
    }
}

// A set of charges given as a list, with an optional density.
inline Scene chargeSet(std::initializer_list<Charge> charges, std::optional<int> density = {})
{
    Scene s;
    for (const Charge &c : charges) {
        s.charges.push_back({c.x, c.y, c.q});
    }
    s.density = density;
    return s;
}
