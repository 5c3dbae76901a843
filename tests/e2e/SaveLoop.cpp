// A game that does nothing but save, over and over until it is killed (or as many times as the
// argument says): what killed-saves.sh kills half-way through a save. With --check it says
// instead whether the save on disk is whole.
#include "game/GameState.h"
#include "game/MsgBox.h"
#include "game/save/SaveCommands.h"
#include "game/save/SaveFile.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace clickmonger;

namespace {

// Yes to every question; remembers the last box, which after a save says how it went.
class SayYes : public MsgBoxAnswerer {
  public:
    QString last;
    MsgBoxAnswer answer(const QString& text, MsgBoxButtons, const QString&) override
    {
        last = text;
        return MsgBoxAnswer::Yes;
    }
};

int CheckTheSave()
{
    const auto read = ReadBounded(SaveFileName);
    const QByteArray* bytes = std::get_if<QByteArray>(&read);
    if (bytes && std::holds_alternative<SaveData>(ReadSaveFile(*bytes))) return 0;
    std::fprintf(stderr, "the save is not whole\n");
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--check") == 0) return CheckTheSave();
    SayYes yes;
    SetMsgBoxAnswerer(&yes);
    NewGame();
    const int saves = argc > 1 ? std::atoi(argv[1]) : -1;
    for (int save = 0; save != saves; ++save) {
        ++game.clickCount;
        SaveGame();
        if (yes.last != QLatin1String("Game Saved!")) {
            std::fprintf(stderr, "save %d: %s\n", game.clickCount, qPrintable(yes.last));
            return 1;
        }
        // Whoever kills it waits for this, so that every kill lands among the saves.
        if (save == 0) {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
    return 0;
}
