/*
 * Supplies the help screen's wording as one string that is built once and shared by its callers.
 * AHelpWnd::TypesetPage fetches it at each opening and page turn and writes the whole of it again
 * with the page wanted, so the string holds no page breaks of its own. AHelpWnd::BuildLayout reads
 * the number of pages from the text clip after typesetting, so the page buttons follow a longer or
 * shorter text without a constant to update.
 */
#include "screens/help_wnd.h"

// The rules as one text: eight paragraphs and a closing line. Each paragraph
// starts indented and ends with an empty line; sentences are two spaces apart.
const std::string& HelpText() {
    // Constructed on the first call and kept until the program ends, so the reference stays valid
    // and turning a page makes no copy here. The compiler joins the pieces below with nothing
    // between them: the space before a closing quote is what keeps "six colors " and "that are"
    // apart, and without it the two words would run together. Where a source line ends has no
    // effect on the text; only the newline characters inside the quotes are part of it.
    static const std::string text =
        "    The goal of this game is to blow up all the atoms that are flying around in the space. \n \n"
        "     At the beginning of the game the space is filled with atoms of six colors "
        "that are not connected one to another.  Every atom has its own properties "
        "such as velocity and direction, so all the atoms are moving chaotically.  "
        "Also they are being attracted to the origin by the gravity, so they don't "
        "fly away.  When two atoms collide - they stick one to another and form a "
        "molecule.  Since that moment they behave like a single piece. \n  \n"
        "    There is an atom located at the bottom of the screen.  You will direct it "
        "to the atoms that are flying around.  Click on the place where you want this "
        "atom to be, and it will begin to move in that direction.  If the atom you have "
        "just shot joins a molecule in such a way that it will have three of more "
        "neighbor atoms of the same color (including the atom you have just shot) - "
        "that group of atoms explodes, and all the atoms that were connected to the "
        "atoms in the exploded group and all the atoms that were close to the explosion "
        "change their behavior.  This can lead to global changes of the molecules.  Two "
        "atoms are treated to form a group if the distance between their centers doesn't "
        "exceed the size of an atom.  When a group of atoms explode - you get points, "
        "more atoms exploded at once - more points you get. \n \n"
        "    There are two game modes:  strategy and time limited.  In strategy mode - some new "
        "atoms will appear after certain number of shots, and in time limited mode - this will happen after "
        "some period of time.  Note that when these atoms appear they are not connected with each other. \n \n"
        "    If you shot an atom and there were no explosion because of it - that atom will fly around "
        "with others.   If you shoot out all the atoms of some color from the space, and the next atom will "
        "have a different color - that color of atoms is removed completely and will not appear anymore. "
        "You get bonus every time you completely remove a color.  The fact that you have completely "
        "removed a color will considerably ease the game, but the maximum number of attempts  (or "
        "time) available for a round is decreased and the number of atoms that appear at the end of every "
        "round is increased. \n \n"
        "    Note that you can change the gravity and the rotation speed properties of the world to "
        "make the gameplay more suitable for you. \n \n"
        "    There can be no draw in this game.  Either you will shoot out all the atoms or its quantity "
        "will exceed certain number and you loose.  \n \n"
        "    Try to shoot out atoms completely removing colors one by one, and you will "
        "win.  In fact there are many strategies for winning this game, so you will be "
        "amused for quite a while.  But beware this game is very addictive. \n \n"
        "~center Good luck !!! ";
    // Hands out the shared string itself, so it is const: a change would show in every later
    // typesetting.
    return text;
}
