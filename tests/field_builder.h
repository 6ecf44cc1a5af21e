#pragma once
// FieldBuilder: how tests and benchmarks set up a field's world and read the
// state its rules leave, without that state being public. A field grants it
// access (a friend); everything else reaches a field through its operations.
#include <vector>

#include "data/config.h"
#include "game/field.h"

struct FieldBuilder {
    // The world and the field-wide variables a test arranges before it acts.
    static CCube& World(CField& field) { return field.world; }
    static CGlobal& Global(CField& field) { return field.global; }
    static const CCube& World(const CField& field) { return field.world; }
    static const CGlobal& Global(const CField& field) { return field.global; }

    // An ended field's result (1 lost, 2 won) without playing it to the end.
    static void SetResult(CField& field, int result) { field.result = result; }
    // Presses off the field's square and while paused are refused by the field
    // itself, as in the records of the first version.
    static void CheckPressPlace(CField& field) { field.checksPressPlace = true; }
    // The 3D cursor shown, as after a move over the field.
    static void ShowCursor(CField& field) { field.cursor.visible = true; }

    // What the rules leave behind.
    static const CSprite& Cursor(const CField& field) { return field.cursor; }
    static const std::vector<CTarget>& Targets(const CField& field) { return field.targets; }
    static bool NewFieldPending(const CField& field) { return field.newFieldPending; }
    static bool RestorePending(const CField& field) { return field.restorePending; }
    static OConfig& SnapshotStore(CField& field) { return field.snapshotStore; }
    static double ContactDistance(const CField& field) { return field.contactDistance; }
    static double Clearance(const CField& field) { return field.clearance; }
    static int GroupDepth(const CField& field) { return field.groupDepth; }
};
