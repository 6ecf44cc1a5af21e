// Projection to the screen, sprite sizes and places, and the 3D cursor.
#include <gtest/gtest.h>

#include <set>

#include "field_builder.h"
#include "field_fixtures.h"

// Checks how places in the world become pixels, frames and depths. The first tests feed single
// points and depths to Project and SizeFrame, and the next runs WorldStep so that size, place and
// depth come together in real atoms. The cursor test sends MouseMove and then calls UpdateCursor,
// which turns the last position into a sprite. The last test plays a short game and compares what
// VisitSprites hands out with the field's own counts.
TEST_F(FieldTest, ProjectsWorldPointsThroughTheEye) {
    // Zscreen 500, zc 0, centre (300, 300).
    struct Case {
        OVector world;
        double x, y;
    } cases[] = {
        {{100, 100, 0}, 400, 200}, {{100, 100, 250}, 500, 100}, {{0, 0, -500}, 300, 300}, {{-50, 20, 0}, 250, 280}};
    for (const Case& c : cases) {
        // The scale is 500 / (500 - z) and screen y runs downwards: {100, 100, 250} has scale 2,
        // so x is 300 + 200 and y is 300 - 200.
        const OVector s = Project(Field(), c.world);
        EXPECT_DOUBLE_EQ(s.x, c.x);
        EXPECT_DOUBLE_EQ(s.y, c.y);
    }
}

TEST_F(FieldTest, SizesAnAtomByItsDepth) {
    // Radius 20: frame k is k + 1 pixels wide, 67 the largest.
    struct Case {
        double z;
        int frame;
    } cases[] = {{0, 40}, {200, 66}, {250, 67}, {400, 67}, {-500, 20}, {500, 67}, {900, 0}};
    for (const Case& c : cases) {
        CSprite sprite;
        sprite.depth = c.z;
        // The frame is 500 * 40 / (500 - z) cut to a whole number: z 200 gives 66.7 and so 66, z
        // 250 gives 80 and so the cap. At 500 the divisor is 0 and the cap is expected too; behind
        // the eye the frame is 0.
        FieldBuilder::SizeFrame(Field(), sprite);
        EXPECT_EQ(sprite.frame, c.frame) << c.z;
    }
}

TEST_F(FieldTest, PlacesEachSpriteAroundItsProjectedCentreBehindNearerAtoms) {
    CField& field = Field();
    CMolecule& near = Put({0, 0, 100}, 0);
    CMolecule& far = Put({100, 100, 0}, 1);
    FieldBuilder::WorldStep(field);
    FieldBuilder::WorldStep(field);  // the size follows the depth of the previous placement
    const OVector s = Project(field, far.pos);
    EXPECT_DOUBLE_EQ(far.sprite.x, s.x - 35);
    EXPECT_DOUBLE_EQ(far.sprite.y, s.y - 35);
    EXPECT_DOUBLE_EQ(far.sprite.depth, 1000 - far.pos.z);
    EXPECT_GT(far.sprite.depth, near.sprite.depth);
    EXPECT_GT(near.sprite.frame, far.sprite.frame);
    EXPECT_FALSE(near.isFireBallForAi);
}

TEST_F(FieldTest, TheCursorHoversOverTheFieldOnly) {
    CField& field = Field();
    CMolecule& atom = Put({0, 0, 100}, 0);
    atom.sprite.Show(50);
    struct Case {
        int x, y;
        bool shown;
    } cases[] = {{5, 300, false}, {595, 300, false}, {300, 10, false}, {300, 589, true}, {300, 300, true}};
    for (const Case& c : cases) {
        host.cursorX = c.x, host.cursorY = c.y;
        field.Apply(field_input::MouseMove{c.x, c.y});
        FieldBuilder::UpdateCursor(field);
        EXPECT_EQ(FieldBuilder::Cursor(field).visible, c.shown) << c.x << "," << c.y;
    }
    // Over the atom: sized by its depth (z 100, made 120 in front), centred on the point.
    host.cursorX = host.cursorY = 300;
    field.Apply(field_input::MouseMove{300, 300});
    FieldBuilder::UpdateCursor(field);
    EXPECT_EQ(FieldBuilder::Cursor(field).frame, 52);  // 500 * 40 / (500 - 120)
    EXPECT_EQ(FieldBuilder::Cursor(field).x, 300 - 35);
    EXPECT_EQ(FieldBuilder::Cursor(field).y, 300 - 35);
    EXPECT_EQ(FieldBuilder::Cursor(field).depth, 1.0);
    // Over empty space: the depth of the back plane's point, 0 here.
    field.Apply(field_input::MouseMove{100, 100});
    // The host's cursor still stands at 300, 300, so a frame of 40 instead of 52 shows that the
    // position from the input counts.
    FieldBuilder::UpdateCursor(field);
    EXPECT_EQ(FieldBuilder::Cursor(field).frame, 40);
    // Never in demo play, nor with the option off.
    FieldBuilder::Global(field).demoPlay = true;
    FieldBuilder::UpdateCursor(field);
    EXPECT_FALSE(FieldBuilder::Cursor(field).visible);
    // Demo play is switched off first, so that only the option can hide the cursor.
    FieldBuilder::Global(field).demoPlay = false;
    field.Apply(field_input::SetOptions{{kNovice, 0, false, true}});
    FieldBuilder::UpdateCursor(field);
    EXPECT_FALSE(FieldBuilder::Cursor(field).visible);
}

TEST_F(FieldTest, ListsEverySpriteForTheScreensMirror) {
    CField& field = Field();
    field.Apply(field_input::NewGame{});
    for (int i = 0; i < 40; ++i) field.Tick(30);
    std::set<std::uint32_t> ids;
    int count = 0;
    field.VisitSprites([&](const CSprite& s) {
        ids.insert(s.id);
        ++count;
        EXPECT_GE(s.frame, 0);
        EXPECT_LT(s.frame, CSprite::kFrameCount);
    });
    EXPECT_EQ(count, AtomsCount(field) + FieldBuilder::DebrisCount(field) + (field.Preview() ? 1 : 0) + 1);
    // An id used twice would shrink the set but not the count.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(count));
}
