/*
 * Opens dialogs by id, passing the current-screen variable's address, not its value.
 */
#include "screens/dialog_set.h"

#include "shell/engine.h"

void DialogSet::Open(DialogId id) const {
    if (OEngine* dialog = Get(id)) dialog->Open(currentScreen_);
}
