// Saving a field into a property store and rebuilding it: numbering, the
// wave rule, atoms waiting to explode, damaged stores, and playing on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "field_builder.h"
#include "field_fixtures.h"
#include "game/field_bot.h"

namespace {

// Plays `ticks` ticks of a game with the clicking player.
void Play(CField& field, CHeadlessHost& host, CFieldBot& bot, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        // Left unset on purpose: Decide fills them, and they are read only when it returns true.
        int x, y;
        if (bot.Decide(field, x, y)) {
            // The pointer is moved to the place before the press, in the host and in the field, as
            // with a real click.
            host.cursorX = x, host.cursorY = y;
            field.Apply(field_input::MouseMove{x, y});
            field.Apply(field_input::Press{x, y});
        }
        field.Tick(30);
    }
}

// The molecules of a field as sorted lists of colours, sorted.
std::vector<std::vector<int>> Molecules(const CField& field) {
    std::vector<std::vector<int>> out;
    for (const auto& a : FieldBuilder::World(field).atoms) {
        // A main atom's members list holds the whole molecule, itself included, so visiting the
        // main atoms alone counts each molecule once. A lone atom is its own main atom.
        if (!a->isMain) continue;
        std::vector<int> colours;
        for (const CMolecule* m : a->members) colours.push_back(m->m_color);
        std::sort(colours.begin(), colours.end());
        out.push_back(colours);
    }
    // Sorting within and between molecules makes two fields comparable although saving numbers the
    // atoms anew.
    std::sort(out.begin(), out.end());
    return out;
}

// The saved positions of every atom, as text, sorted.
std::vector<std::string> Positions(OConfig& store) {
    std::vector<std::string> out;
    // Only the posx keys are looked for; cutting off the x leads to y and z of the same atom,
    // "Mol0.posx" to "Mol0.posy". The look-up with [] can add a key, which is why the store is not
    // const.
    for (const auto& [key, value] : store.values)
        if (key.ends_with(".posx"))
            out.push_back(value + " " + store.values[key.substr(0, key.size() - 1) + "y"] + " " +
                          store.values[key.substr(0, key.size() - 1) + "z"]);
    // The numbers in the keys are dropped and the lines sorted, so two stores match when the same
    // places occur, whichever atom holds them.
    std::sort(out.begin(), out.end());
    return out;
}

OConfig Copy(OConfig& store) {
    OConfig copy;
    // Going through the text form instead of assigning means that ToText and Parse are tested
    // along with the field.
    copy.Parse(store.ToText());
    return copy;
}

}  // namespace

// Adds a game in progress to the common fixture, since many rules of saving only show with
// molecules, a score and a preview in place.
class StoreTest : public FieldTest {
protected:
    // A store saved from a game played for `ticks` ticks.
    OConfig MidGame(int ticks, CField** played = nullptr) {
        CField& field = Field();
        field.Apply(field_input::SetOptions{{kExpert, 0, true, true}});
        field.Apply(field_input::NewGame{});
        CFieldBot bot(7);
        Play(field, host, bot, ticks);
        // The pointer refers to the fixture's own field, so it stays valid until the test ends.
        if (played) *played = &field;
        OConfig store;
        // Saving is not without effect on the field: atoms waiting to explode leave it. A caller
        // that compares with the played field sees it as it is after this.
        field.SaveField(store);
        return store;
    }
};

TEST_F(StoreTest, NumbersMainAtomsByIndexAndMembersInBlocksOf200) {
    CField& field = Field();
    for (int i = 0; i < 4; ++i) Put({-100.0 + 30 * i, 100, 0}, i);
    CMolecule& main = Put({0, 0, 0}, 1);
    CMolecule& b = Put({38, 0, 0}, 2);
    CMolecule& c = Put({0, 38, 0}, 3);
    // The first atom of the list becomes the main atom, here the one at index 4.
    Bind({&main, &b, &c});
    OConfig store;
    field.SaveField(store);
    EXPECT_EQ(store.GetInt("MolSize", 0), 7);
    EXPECT_EQ(store.GetInt("MolM", 0), 5);
    // Members of the main atom at index i are numbered from (i + 1) * 200 + 1, so those of index 4
    // are 1001 and 1002.
    for (const char* section : {"Mol0", "Mol3", "Mol4", "Mol1001", "Mol1002"}) EXPECT_TRUE(store.HasSection(section));
    // Members take no plain index, so 5 and 6 stay free. 801 would belong to the block of index 3,
    // and 1003 is missing because the child count of 3 includes the main atom.
    for (const char* section : {"Mol5", "Mol6", "Mol1003", "Mol801"}) EXPECT_FALSE(store.HasSection(section));
    EXPECT_EQ(store.GetInt("Mol4.child", 0), 3);
    EXPECT_EQ(store.GetInt("Mol1002.m_color", 0), 3);
    EXPECT_EQ(store.values["Mol1001.posx"], "38.000000");

    CHeadlessHost other;
    CField back(config, other, 1);
    OConfig copy = Copy(store);
    ASSERT_TRUE(back.LoadField(copy));
    EXPECT_EQ(AtomsCount(back), 7);
    // The indices may differ after loading, so the comparison goes by the colours of each
    // molecule.
    EXPECT_EQ(Molecules(back), Molecules(field));
    ExpectFieldSound(back);
}

TEST_F(StoreTest, WritesANewFieldAsItWillBeOnceArrived) {
    CField& field = Field();
    field.Apply(field_input::NewGame{});
    field.Tick(30);
    ASSERT_TRUE(FieldBuilder::World(field).waveAppear);
    OConfig store;
    field.SaveField(store);
    // FireNum is the launcher's index among the saved atoms. A new field has only lone atoms, so
    // Mol<j> is the atom at index j in the running field too.
    const int fireNum = store.GetInt("FireNum", -1);
    ASSERT_EQ(FieldBuilder::World(field).atoms[fireNum].get(), FieldBuilder::World(field).fireBall);
    for (int j = 0; j < AtomsCount(field); ++j) {
        const CMolecule& a = *FieldBuilder::World(field).atoms[j];
        const std::string s = "Mol" + std::to_string(j);
        // The default of 1e9 lies far outside the field, so a missing key fails the comparison and
        // cannot pass for a place.
        const OVector saved{store.GetDouble(s + ".posx", 1e9), store.GetDouble(s + ".posy", 1e9),
                            store.GetDouble(s + ".posz", 1e9)};
        if (j == fireNum) {
            // The launcher is written at its firing place.
            EXPECT_EQ(saved, (OVector{0, config.fballY, config.fballZ}));
            continue;
        }
        // The atom is still on its way in; the store gets the place it is heading for and, below,
        // the velocity it will have there, with its flags set as if it had arrived.
        EXPECT_EQ(saved, a.endPoint);
        // Six decimals are written, so the velocity can differ in the last of them.
        EXPECT_NEAR(store.GetDouble(s + ".velx", 1e9), a.finalVel.x, 1e-6);
        EXPECT_EQ(store.GetInt(s + ".isAppearEffect", -1), 0);
        EXPECT_EQ(store.GetInt(s + ".IsEntered", -1), 1);
        EXPECT_EQ(store.GetInt(s + ".isNormal", -1), 1);
    }
}

TEST_F(StoreTest, AtomsWaitingToExplodeLeaveTheRunningFieldAndExplodeAfterARestore) {
    CField& field = Field();
    // One atom of each colour stays on the field, so the later explosion removes no colour and the
    // score is not doubled.
    for (int c = 0; c < 6; ++c) Put({-120.0 + 48 * c, 120, -120}, c);
    for (int i = 0; i < 3; ++i) Put({-60.0 + 60 * i, -60, 60}, 0).neededDelete = true;
    FieldBuilder::World(field).explodeCount = 3;
    OConfig store;
    field.SaveField(store);
    // The three flagged atoms are in the store now and no longer in the field.
    EXPECT_EQ(AtomsCount(field), 6);
    EXPECT_EQ(FieldBuilder::World(field).explodeCount, 0);  // the running field keeps no stale count

    CHeadlessHost other;
    CField back(config, other, 1);
    FieldBuilder::Global(back).score = 0;
    ASSERT_TRUE(back.LoadField(store));
    // The restored field has them again, flagged and counted: 6 + 3.
    EXPECT_EQ(AtomsCount(back), 9);
    EXPECT_EQ(FieldBuilder::World(back).explodeCount, 3);
    // The atoms first fly back, 500 at 17 a step or about 30 steps; the rest leaves time for the
    // explosions.
    for (int i = 0; i < 60; ++i) FieldBuilder::WorldStep(back);
    EXPECT_EQ(AtomsCount(back), 6);
    // 6 + 4 + 2 points, the same as if the group had exploded without the save.
    EXPECT_EQ(FieldBuilder::Global(back).score, 12);
}

TEST_F(StoreTest, RestoresTheConfigurationThatTravelsWithTheField) {
    CField& field = Field();
    Put({10, 10, 10}, 0);
    OConfig store;
    field.SaveField(store);
    // Three different angles, so that a mix-up of the axes would show.
    store.SetInt("anglex", 300);
    store.SetInt("angley", 200);
    store.SetInt("anglez", 100);
    store.SetInt("speedx", 0);  // would divide random draws: the current value stays
    store.SetDouble("kv", 1.25);
    CHeadlessHost other;
    CField back(config, other, 1);
    ASSERT_TRUE(back.LoadField(store));
    EXPECT_EQ(FieldBuilder::Global(back).cfg.ax, 300);
    EXPECT_EQ(FieldBuilder::Global(back).cfg.ay, 200);
    EXPECT_EQ(FieldBuilder::Global(back).cfg.az, 100);
    EXPECT_EQ(FieldBuilder::Global(back).cfg.vx, config.vx);
    EXPECT_EQ(FieldBuilder::Global(back).kv, 1.25);
}

TEST_F(StoreTest, RestoredAtomsFlyBackFrom500OutAtTheirSize) {
    CField& field = Field();
    Put({0, 0, 250}, 0);  // drawn 80 pixels wide there: the largest frame instead
    Put({0, 0, 0}, 1);    // at the centre itself: flies in from the front
    Put({30, 40, 0}, 2);
    OConfig store;
    field.SaveField(store);
    CHeadlessHost other;
    CField back(config, other, 1);
    ASSERT_TRUE(back.LoadField(store));
    const auto& atoms = FieldBuilder::World(back).atoms;
    // The width would be 500 * 40 / (500 - 250) = 80. Frame 67 is the largest and is 68 pixels
    // wide, so 68 is kept.
    EXPECT_EQ(atoms[0]->AppearRadius, 68);
    EXPECT_EQ(atoms[1]->startPoint, (OVector{0, 0, 500}));
    // The start lies 500 further out along the atom's own direction: {0.6, 0.8, 0} * 500 is {300,
    // 400, 0}, added to {30, 40, 0}.
    EXPECT_EQ(atoms[2]->startPoint, (OVector{330, 440, 0}));
    EXPECT_EQ(atoms[2]->AppearRadius, 40);
    // The velocity has this length for the flight back, whatever velocity was saved.
    EXPECT_NEAR(Length(atoms[2]->vel), 17, 1e-12);
    EXPECT_EQ(atoms[2]->pos, atoms[2]->startPoint);
    EXPECT_EQ(atoms[2]->sprite.frame, 10);
    EXPECT_TRUE(FieldBuilder::World(back).restoreAppear);
    // Its pull is that of its number of atoms, not nothing.
    EXPECT_DOUBLE_EQ(FieldBuilder::World(back).gravityFactor, 3.0 / config.Nmax);
    ExpectFieldSound(back);
}

TEST_F(StoreTest, ASavedGamePlaysOnWithTheSameMoleculesCountsAndScore) {
    CField* played = nullptr;
    OConfig store = MidGame(1500, &played);
    ASSERT_FALSE(FieldBuilder::Global(*played).fieldOver);
    ASSERT_GT(FieldBuilder::Global(*played).score, 0);
    CHeadlessHost other;
    CField back(config, other, 99);
    OConfig copy = Copy(store);
    ASSERT_TRUE(back.LoadField(copy));
    int ticks = 0;
    while (FieldBuilder::World(back).restoreAppear && ++ticks < 200) back.Tick(30);
    // Less than 200 means that the loop ended because all had arrived and not because of its
    // bound.
    EXPECT_LT(ticks, 200);
    EXPECT_EQ(Molecules(back), Molecules(*played));
    EXPECT_EQ(FieldBuilder::Global(back).score, FieldBuilder::Global(*played).score);
    // The score must reach Session as well as Global, as the two are held apart.
    EXPECT_EQ(back.Session().score(), FieldBuilder::Global(*played).score);
    EXPECT_EQ(FieldBuilder::Global(back).current_gm, kExpert);
    EXPECT_EQ(FieldBuilder::Global(back).Mode().gm_color, FieldBuilder::Global(*played).Mode().gm_color);
    EXPECT_EQ(FieldBuilder::Global(back).Nbad, FieldBuilder::Global(*played).Nbad);
    EXPECT_EQ(FieldBuilder::World(back).badShoots, FieldBuilder::World(*played).badShoots);
    ASSERT_TRUE(back.Preview());
    EXPECT_EQ(back.Preview()->m_color, played->Preview()->m_color);
    // Atoms are where they were (to the six decimals of the text form).
    double worst = 0;
    // The order of the atoms may change with the numbering, so they are matched by x instead of
    // index. Several atoms can share an x, hence a multimap.
    std::multimap<double, OVector> before;
    for (const auto& a : FieldBuilder::World(*played).atoms)
        if (a.get() != FieldBuilder::World(*played).fireBall) before.emplace(a->pos.x, a->pos);
    for (const auto& a : FieldBuilder::World(back).atoms) {
        if (a.get() == FieldBuilder::World(back).fireBall) continue;
        // Starting the search slightly below x still finds the atom when rounding has made the
        // saved value larger than the original.
        auto nearest = before.lower_bound(a->pos.x - 1e-5);
        ASSERT_NE(nearest, before.end());
        // The whole distance is measured, so a pair that agrees in x alone would show up here.
        worst = std::max(worst, Length(nearest->second - a->pos));
    }
    EXPECT_LT(worst, 1e-5);
    // And the game goes on.
    back.Apply(field_input::SetOptions{{kExpert, 0, true, true}});
    CFieldBot bot(3);
    // A long run after the restore brings out links or counts that loaded wrongly but did no harm
    // at first.
    Play(back, other, bot, 3000);
    ExpectFieldSound(back);
}

TEST_F(StoreTest, AStoreWithoutAtomsStartsANewFieldInsteadOfAWonOne) {
    CField& field = Field();
    field.Apply(field_input::SetOptions{{kMaster, 0, true, true}});
    field.Apply(field_input::ScreenScore{70});  // the score of the game that had ended
    OConfig empty;
    // false means that no field was restored; a new one has been started in its place.
    EXPECT_FALSE(field.LoadField(empty));
    // The 70 points belong to the ended game and must not carry over into the new field.
    EXPECT_EQ(field.Session().score(), 0);
    EXPECT_EQ(AtomsCount(field), config.Ndop + 1);
    EXPECT_TRUE(FieldBuilder::World(field).waveAppear);
    // The level is a setting of the player and stays, although the empty store names none.
    EXPECT_EQ(FieldBuilder::Global(field).current_gm, kMaster);
    // A field without atoms would count as cleared. These ticks show that the new one is neither
    // won nor over.
    for (int i = 0; i < 10; ++i) field.Tick(30);
    EXPECT_EQ(field.Global().result, 0);
    EXPECT_EQ(host.gameOvers, 0);
}

TEST_F(StoreTest, ARestoreOfTheLauncherAloneComesToAnEnd) {
    CField& field = Field();
    PutLauncher(3);
    FieldBuilder::Global(field).score = 40;
    OConfig store;
    field.SaveField(store);
    CHeadlessHost other;
    CField back(config, other, 1);
    ASSERT_TRUE(back.LoadField(store));
    // The launcher does not fly back like the others but grows again from its first frame.
    EXPECT_EQ(FieldBuilder::World(back).fireBall->sprite.frame, 2);
    // No other atom has to arrive, so the restore must end by itself; only then can the rules find
    // the field cleared and end the game.
    for (int i = 0; i < 100 && other.gameOvers == 0; ++i) back.Tick(30);
    EXPECT_EQ(other.gameOvers, 1);  // cleared: won
    EXPECT_EQ(back.Global().result, 2);
    // The saved 40 points are doubled for the win.
    EXPECT_EQ(FieldBuilder::Global(back).score, 80);
}

TEST_F(StoreTest, SettingsSavedWhileAFieldFliesBackHoldItsPlaces) {
    OConfig store = MidGame(900);
    CHeadlessHost other;
    CField back(config, other, 1);
    OConfig copy = Copy(store);
    back.Apply(field_input::SetOptions{{kExpert, 0, true, true}});
    // The field starts flying back here, and no tick follows, so its atoms are still 500 out when
    // the settings are saved.
    back.Apply(field_input::LoadSettings{true, {}}, copy);
    ASSERT_TRUE(FieldBuilder::World(back).restoreAppear);
    OConfig settings;
    back.Apply(field_input::SaveSettings{}, settings);
    // The two defaults differ, so a key missing from both stores cannot pass as equal.
    EXPECT_EQ(settings.GetInt("MolSize", 0), store.GetInt("MolSize", -1));
    // The places written are those the atoms are returning to and not the points they are passing.
    EXPECT_EQ(Positions(settings), Positions(store));
    EXPECT_EQ(settings.values.count("Game.Options.Gravity"), 1u);
}

TEST_F(StoreTest, SavingInTheMiddleOfAGameKeepsTheNextColour) {
    CField* played = nullptr;
    // Only the played field is needed. It has been saved once inside MidGame already, so the save
    // below is its second.
    MidGame(600, &played);
    ASSERT_TRUE(played->Preview());
    const int colour = played->Preview()->m_color;
    OConfig store;
    played->SaveField(store);
    ASSERT_TRUE(played->Preview());  // the game goes on with the colour announced
    EXPECT_EQ(played->Preview()->m_color, colour);
    // The same colour has to be in the store, or the player would get another one after a restore
    // than the one announced.
    EXPECT_EQ(store.GetInt("NextColor", -1), colour);
}

TEST_F(StoreTest, SettingsOfAnEndedFieldKeepTheSnapshot) {
    CField* played = nullptr;
    OConfig saved = MidGame(600, &played);
    OConfig settings;
    played->Apply(field_input::TakeSnapshot{}, settings);
    // Gives the field up, so from here on it has nothing worth saving itself.
    played->OnKeyDown(kKeyF5);
    OConfig written;
    played->Apply(field_input::SaveSettings{}, written);
    // The number of atoms comes from the snapshot taken before the field ended; the defaults of 0
    // and -1 keep two missing keys from matching.
    EXPECT_EQ(written.GetInt("MolSize", 0), FieldBuilder::SnapshotStore(*played).GetInt("MolSize", -1));
    // The options still come from the current state; only the field is taken from the snapshot.
    EXPECT_EQ(written.GetDouble("Game.Options.Gravity", 0), FieldBuilder::Global(*played).gravity);
}

TEST_F(StoreTest, DemoPlayKeepsTheFieldAndGivesItBackAfterwards) {
    CField* played = nullptr;
    MidGame(600, &played);
    CField& field = *played;
    // Taken before demo play starts, since the demo replaces the atoms of this same field.
    const auto molecules = Molecules(field);
    const int score = FieldBuilder::Global(field).score;
    OConfig settings;
    field.Apply(field_input::TakeSnapshot{}, settings);  // the screen's StartDemo
    field.Apply(field_input::StartDemo{});
    for (int i = 0; i < 400; ++i) field.Tick(30);
    field.Apply(field_input::StopDemo{});
    field.Apply(field_input::RestoreSnapshot{}, settings);  // the screen's StopDemo ...
    // With a snapshot waiting to come back, this input must not start an empty new game over it.
    field.Apply(field_input::NewGame{});                    // ... and the new game it asks for
    int ticks = 0;
    // Two stages are waited for: the demo's field has to leave while the restore is pending, and
    // then the player's atoms have to fly back in.
    while ((FieldBuilder::RestorePending(field) || FieldBuilder::World(field).restoreAppear) && ++ticks < 500)
        field.Tick(30);
    EXPECT_EQ(Molecules(field), molecules);
    EXPECT_EQ(FieldBuilder::Global(field).score, score);
    EXPECT_FALSE(FieldBuilder::Global(field).demoPlay);
    EXPECT_EQ(host.gameOvers, 0);
    // Given back once: given up later, the settings keep no field at all.
    field.OnKeyDown(kKeyF5);
    OConfig written;
    field.Apply(field_input::SaveSettings{}, written);
    // The snapshot was used up by the restore. If it were still kept, the given-up field would
    // return from the settings.
    EXPECT_EQ(written.GetInt("MolSize", 0), 0);
}

// Two outcomes are possible for damage. Stray flags, levels, counters, member counts or pointers
// are put right and the field comes back. Colours out of range, numbers that are not finite or far
// too large, and impossible atom counts make the whole field unusable, and a new one starts.
// Either way the result has to be playable, so each case is checked after loading and again after
// 400 ticks.
TEST_F(StoreTest, ADamagedStoreRebuildsAPlayableFieldOrANewOne) {
    struct Case {
        const char* name;
        std::function<void(OConfig&)> damage;
        bool restored;  // the saved field comes back (else a new field starts)
    } cases[] = {
        {"as saved", [](OConfig&) {}, true},
        {"no keys at all", [](OConfig& s) { s.Clear(); }, false},
        {"a position missing", [](OConfig& s) { s.values.erase("Mol0.posx"); }, true},
        {"an atom at the centre",
         [](OConfig& s) { s.SetDouble("Mol0.posx", 0), s.SetDouble("Mol0.posy", 0), s.SetDouble("Mol0.posz", 0); },
         true},
        {"more atoms counted than saved", [](OConfig& s) { s.SetInt("MolSize", 150); }, true},
        {"fewer atoms counted than saved", [](OConfig& s) { s.SetInt("MolSize", 2); }, true},
        {"a huge count", [](OConfig& s) { s.SetInt("MolSize", 2147483647); }, false},
        {"a negative count", [](OConfig& s) { s.SetInt("MolSize", -4); }, false},
        {"no atom sections",
         [](OConfig& s) {
             // The two counts stay, so the store promises atoms for which it has no data.
             std::erase_if(s.values, [](auto& kv) {
                 return kv.first.starts_with("Mol") && kv.first != "MolSize" && kv.first != "MolM";
             });
         },
         false},
        {"a huge member count", [](OConfig& s) { s.SetInt("Mol0.child", 1000000000); }, false},
        {"members that are not there", [](OConfig& s) { s.SetInt("Mol0.child", 150); }, true},
        {"a negative member count", [](OConfig& s) { s.SetInt("Mol0.child", -3); }, true},
        {"a colour beyond five", [](OConfig& s) { s.SetInt("Mol0.m_color", 7); }, false},
        {"a negative colour", [](OConfig& s) { s.SetInt("Mol1.m_color", -1); }, false},
        {"a position not a number", [](OConfig& s) { s.values["Mol0.posy"] = "nan"; }, false},
        {"an infinite velocity", [](OConfig& s) { s.values["Mol1.velz"] = "-inf"; }, false},
        {"an atom behind the eye", [](OConfig& s) { s.SetDouble("Mol0.posz", 800); }, true},
        {"a position far away", [](OConfig& s) { s.values["Mol2.posx"] = "1e300"; }, false},
        {"a centre not a number", [](OConfig& s) { s.values["Mol0.centery"] = "nan"; }, false},
        {"the fire ball pointing nowhere", [](OConfig& s) { s.SetInt("FireNum", 5000); }, true},
        {"the fire ball a member", [](OConfig& s) { s.SetInt("FireNum", 201); }, true},
        {"a level beyond Master", [](OConfig& s) { s.SetInt("current_gm", 9); }, true},
        {"a stage beyond five", [](OConfig& s) { s.SetInt("gm_color", 17); }, true},
        {"a next colour beyond five", [](OConfig& s) { s.SetInt("NextColor", 12); }, true},
        {"a speed factor not a number", [](OConfig& s) { s.values["kv"] = "nan"; }, true},
        {"a negative velocity range", [](OConfig& s) { s.SetInt("speedx", -3); }, true},
        {"a negative score", [](OConfig& s) { s.SetInt("score", -5); }, true},
        {"huge counters",
         [](OConfig& s) {
             s.SetInt("NlostTime", 2000000000), s.SetInt("Nbad", 2147483647), s.SetInt("badShoots", -2147483647);
         },
         true},
        {"an atom to explode inside a molecule",
         [](OConfig& s) {
             // substr(3) cuts off "Mol" and stoi stops at the dot, so "Mol201.neededDelete" gives
             // 201. Numbers above 200 belong to members, as the first block starts at 201. Only
             // lone atoms may wait to explode, so the flag contradicts the molecule.
             for (auto& [key, value] : s.values)
                 if (key.ends_with(".neededDelete") && std::stoi(key.substr(3)) > 200) value = "1";  // members
         },
         false},
        {"flags not 0 or 1", [](OConfig& s) { s.values["Mol0.isMain"] = "7", s.values["Mol0.isNormal"] = "x"; }, true},
    };
    CField* played = nullptr;
    // Long enough a game for molecules to form; all cases start from this one store.
    OConfig saved = MidGame(1500, &played);
    // The game must hold a molecule for the damage to molecules to mean something.
    ASSERT_TRUE(std::any_of(FieldBuilder::World(*played).atoms.begin(), FieldBuilder::World(*played).atoms.end(),
                            [](const auto& a) { return a->members.size() > 2; }));
    for (const Case& c : cases) {
        // Each case damages a copy of its own, so the damages do not add up.
        OConfig store = Copy(saved);
        c.damage(store);
        CHeadlessHost other;
        CField field(config, other, 5);
        field.Apply(field_input::SetOptions{{kExpert, 0, true, true}});
        EXPECT_EQ(field.LoadField(store), c.restored) << c.name;
        ExpectFieldSound(field);
        if (!c.restored) {
            // A wave on its way in is the sign of a new field; a restored one flies back under
            // restoreAppear instead.
            EXPECT_TRUE(FieldBuilder::World(field).waveAppear) << c.name;
        }
        // Level and stage select the records and limits of the game, so values such as 9 and 17
        // from the store must have been brought into range.
        EXPECT_GE(FieldBuilder::Global(field).current_gm, 0);
        EXPECT_LE(FieldBuilder::Global(field).Mode().gm_color, 5);
        CFieldBot bot(11);
        Play(field, other, bot, 400);
        ExpectFieldSound(field);
        // A fatal failure inside a helper leaves only the helper, so it is looked for here. The
        // test then stops and names the damage that caused it.
        if (HasFatalFailure()) FAIL() << c.name;
    }
}
