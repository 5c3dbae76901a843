// The message dialog's faces, kept in GameState and shown by the dialog's window.
#include "game/dialog/MessageDialog.h"

#include "game/GameState.h"
#include "game/WindowRequests.h"

namespace clickmonger {

void ShowQuestion(const QString& text)
{
    game.dialogFace = DialogFace::Question;
    game.dialogText = text;
    Windows().ShowDialog();
}

void ShowNotice(const QString& text)
{
    game.dialogFace = DialogFace::Notice;
    game.dialogText = text;
    Windows().ShowDialog();
}

} // namespace clickmonger
