#pragma once
// FieldBuilder: how tests and benchmarks set up a field's world and read the
// state its rules leave, without that state being public. A field grants it
// access (a friend); everything else reaches a field through its operations.
#include <memory>
#include <utility>
#include <vector>

#include "data/config.h"
#include "game/field.h"

struct FieldBuilder {
    // The world and the field-wide variables a test arranges before it acts
    // (counted as a change, as an operation would be, so that a screen shows
    // what was arranged).
    static CCube& World(CField& field) {
        ++field.changeCount;
        return field.world;
    }
    static CGlobal& Global(CField& field) {
        ++field.changeCount;
        return field.global;
    }
    static const CCube& World(const CField& field) { return field.world; }
    static const CGlobal& Global(const CField& field) { return field.global; }

    // An ended field's result (1 lost, 2 won) without playing it to the end.
    static void SetResult(CField& field, int result) { field.global.result = result; }
    // The field's session, to change what the screen would change in it.
    static GameSession& Session(CField& field) { return field.session; }
    // The record in progress, if any.
    static const CGameRecorder* Recorder(const CField& field) { return field.recorder; }
    // Presses off the field's square and while paused are refused by the field
    // itself, as in the records of the first version.
    static void CheckPressPlace(CField& field) { field.checksPressPlace = true; }
    // The next atom, to give it a colour.
    static CMolecule* PreviewAtom(CField& field) { return field.preview.get(); }
    // The 3D cursor shown, as after a move over the field.
    static void ShowCursor(CField& field) { field.cursor.visible = true; }

    // What the rules leave behind.
    static const CSprite& Cursor(const CField& field) { return field.cursor; }
    static const std::vector<CTarget>& Targets(const CField& field) { return field.targets; }
    static bool NewFieldPending(const CField& field) { return field.newFieldPending; }
    static bool RestorePending(const CField& field) { return field.restorePending; }
    static OConfig& SnapshotStore(CField& field) { return field.snapshotStore; }
    static double ContactDistance(const CField& field) { return field.contactDistance; }
    static int GroupDepth(const CField& field) { return field.groupDepth; }

    // The steps of the rules, one at a time.
    static void AddAtom(CField& field, bool launcher) { return field.AddAtom(launcher); }
    static void ReleaseAtom(CField& field, CMolecule& atom) { return field.ReleaseAtom(atom); }
    static void JoinMolecules(CField& field, CMolecule& x, CMolecule& y) { return field.JoinMolecules(x, y); }
    static void Recentre(CMolecule& main) { return CField::Recentre(main); }
    static void SpinMolecule(CField& field, CMolecule& main) { field.SpinMolecule(main); }
    static void WorldStep(CField& field) { return field.WorldStep(); }
    static void MoveAtoms(CField& field, int n, CSortKeys* keys = nullptr) { return field.MoveAtoms(n, keys); }
    static bool ShotCanTouch(const CField& field) { return field.ShotCanTouch(); }
    static bool FindContacts(CField& field, int n, CSortKeys* keys = nullptr) { return field.FindContacts(n, keys); }
    static void MoleculesStep(CField& field, int n, const std::vector<int>* mains = nullptr) {
        return field.MoleculesStep(n, mains);
    }
    static bool Collide(CField& field, CMolecule& a, CMolecule& b) { return field.Collide(a, b); }
    static void RotateWorld(CField& field, std::vector<int>* mains = nullptr) { return field.RotateWorld(mains); }
    static void GrowLauncher(CField& field, CMolecule& launcher, int k) { return field.GrowLauncher(launcher, k); }
    static void SetPreview(CField& field, std::unique_ptr<CMolecule> atom) { return field.SetPreview(std::move(atom)); }
    static void GrowPreview(CField& field, int k) { return field.GrowPreview(k); }
    static void ShrinkPreview(CField& field, int k) { return field.ShrinkPreview(k); }
    static void GroupSearch(CField& field, CMolecule& a, CMolecule& main, int& count) {
        return field.GroupSearch(a, main, count);
    }
    static void ExplosionProcessing(CField& field, int n) { return field.ExplosionProcessing(n); }
    static void FragmentStep(CField& field, double dt) { return field.FragmentStep(dt); }
    static void AiTurn(CField& field) { return field.AiTurn(); }
    static void EndField(CField& field) { return field.EndField(); }
    static void ResetCounters(CField& field) { return field.ResetCounters(); }
    static void SizeFrame(const CField& field, CSprite& sprite) { return field.SizeFrame(sprite); }
    static void PlaceSprites(CField& field, int n, bool appearance) { return field.PlaceSprites(n, appearance); }
    static void UpdateDangerIndicator(CField& field) { return field.UpdateDangerIndicator(); }
    static void UpdateCursor(CField& field) { return field.UpdateCursor(); }
    static CSprite NewSprite(CField& field, int colourSet) { return field.NewSprite(colourSet); }
    static void DeleteAtomAt(CField& field, int index) { return field.DeleteAtomAt(index); }
    static void UpdateGravityFactor(CField& field) { return field.UpdateGravityFactor(); }
    static int DebrisCount(const CField& field) { return field.DebrisCount(); }
};
