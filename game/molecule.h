#pragma once
#include <memory>
#include <vector>

#include "game/sprite.h"
#include "game/vector.h"

// One atom (the name is historical: a molecule is the set of atoms listed by
// its main atom). Every atom in play lives in the world's `atoms` list, owned
// there; `members` and `main` are references within that list.
//
// Invariants: main->isMain; main->members holds this atom; a main atom's
// `main` is itself and its members list starts with itself. An absorbed
// former main atom keeps a members list of itself only.
// The fields every step reads of every atom (place, velocity, main atom,
// flags) come first and fill one cache line, the sprite the next: a step
// over a thousand atoms then loads two lines of each instead of five.
struct alignas(64) CMolecule {
    OVector pos;                   // world position
    OVector vel;                   // world units per step
    CMolecule* main = this;        // the main atom of its molecule
    bool isFireBall = false;       // the player's shot; during a group search, also "in the group"
    bool isNormal = true;          // takes part in gravity; false while a shot is in flight
    bool isAppearEffect = false;   // flying in (or the launcher growing): moves in a straight line
    bool isMain = true;            // main atom of its molecule
    bool neededDelete = false;     // waits to explode; counted in explodeCount
    bool IsEntered = false;        // a shot that has entered the cube, or a free atom
    bool isFireBallForAi = false;  // the computer player's group-count mark, cleared every step
    CSprite sprite;                // what shows this atom
    int AppearRadius = 0;          // frame reached at the end of an appearance; a fragment's first frame
    int m_color = 0;               // colour 0 .. 5
    double Vsize = 0;              // world distance per sprite frame while appearing, flying out or as a fragment
    OVector center;                // on a main atom: the molecule's centre of mass minus pos
    OVector startPoint;            // where an appearance, fly-out or fragment flight began
    OVector endPoint;              // where an appearance ends
    OVector finalVel;              // velocity a restored atom takes when it arrives
    OVector angle;                 // on a main atom: spin about z, y, x in radians per step at kv 1
    std::vector<CMolecule*> members{this};  // on a main atom: the whole molecule, itself first

    CMolecule() = default;
    CMolecule(const CMolecule&) = delete;
    CMolecule& operator=(const CMolecule&) = delete;

    // The molecule's centre: main->pos + main->center.
    OVector MoleculeCentre() const { return main->pos + main->center; }
};

using AtomList = std::vector<std::unique_ptr<CMolecule>>;

// The world: atoms, fragments and the state flags of the field.
struct CCube {
    bool soundOn = true;            // the game's own sound effects play
    bool previewGrowing = false;    // the preview atom is growing in
    bool isFinalCount = false;      // time-limited mode has reached its final phase
    bool restoreAppear = false;     // restored atoms are flying back to their places
    bool waveAppear = false;        // a new field's atoms are flying in
    bool flyOut = false;            // the field is over and its atoms fly away
    int badShoots = 0;              // shots counted since the last wave
    AtomList atoms;                 // every atom in play, the launcher included
    AtomList debris;                // explosion fragments
    double rotationStep = 0;        // world rotation per step at kv 1, radians
    double xc = 0, yc = 0, zc = 0;  // projection centre (pixels) and eye distance term
    CMolecule* fireBall = nullptr;  // the launcher atom or the shot in flight
    int explodeCount = 0;           // atoms marked to explode and not yet exploded
    double gravityFactor = 0;       // scales gravity with the number of atoms
    double edge = 0;                // the cube's edge

    // Index of an atom in `atoms`, or -1.
    int IndexOf(const CMolecule* atom) const;
};

// Game sound effects: the world's own set.
enum EGameSound {
    kSoundShot = 0,        // a shot fired
    kSoundExplode = 1,     // an atom explodes
    kSoundLauncher = 4,    // a new launcher atom
    kSoundStuck = 5,       // a shot stuck without an explosion
    kSoundFinal = 6,       // the final-phase message
    kSoundColourGone = 7,  // a colour removed
};
