#pragma once

#include <string>

#include "Rig.h"
#include "history/ChargeSet.h"

// The table holds exactly the charges of s, and the window shows them as a
// scene put back or opened must look: Shape(1)..Shape(n) and no more, each
// visible, 2 R across, centred on its charge, in the colour of its sign and
// unmarked; nothing selected.
inline void expectShown(const Rig &r, const ChargeSet &s, const std::string &what)
{
    ChargeSet plain = s;
    plain.density.reset();
    EXPECT_TRUE(take(r.f) == plain) << what << ": the table differs";
    EXPECT_EQ(r.f.nq, s.n) << what;
    EXPECT_EQ(r.f.nqmax, s.n) << what;
    EXPECT_FALSE(r.f.sel) << what;
    EXPECT_EQ(r.f.qsel, 1) << what;
    for (int i = 1; i <= scene::maxCharges; i++) {
        const FakeWindow::Circle &c = r.w.shapes[i];
        ASSERT_EQ(c.exists, i <= s.n) << what << ": circle " << i;
        if (!c.exists)
            continue;
        EXPECT_EQ(r.f.cq[i], qcolor(s.q[i])) << what << ": slot " << i;
        EXPECT_TRUE(c.visible) << what << ": circle " << i;
        EXPECT_EQ(c.width, 2 * scene::R) << what << ": circle " << i;
        EXPECT_EQ(c.height, 2 * scene::R) << what << ": circle " << i;
        EXPECT_EQ(c.left, float(s.xq[i] - scene::R)) << what << ": circle " << i;
        EXPECT_EQ(c.top, float(s.yq[i] - scene::R)) << what << ": circle " << i;
        EXPECT_EQ(c.fill, qcolor(s.q[i])) << what << ": circle " << i;
        EXPECT_EQ(c.tag, "0") << what << ": circle " << i;
    }
}

// A set of charges given as a list, with an optional density.
inline ChargeSet chargeSet(std::initializer_list<Charge> charges, std::optional<int> density = {})
{
    ChargeSet s;
    for (const Charge &c : charges) {
        s.n++;
        s.xq[s.n] = c.x;
        s.yq[s.n] = c.y;
        s.q[s.n] = c.q;
    }
    s.density = density;
    return s;
}
