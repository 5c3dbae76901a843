// libFuzzer target for the save file reader: no input may crash it, and whatever it
// accepts must write back to bytes that read as the same game, and write the same again.
#include "game/save/SaveFile.h"

#include <cstdint>
#include <cstdlib>

using namespace clickmonger;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto read = ReadSaveFile(bytes);
    const SaveData* game = std::get_if<SaveData>(&read);
    if (!game) return 0;

    const std::optional<QByteArray> written = SaveFileBytes(*game);
    if (!written) std::abort(); // the game read a file it could not save again
    const auto reread = ReadSaveFile(*written);
    const SaveData* again = std::get_if<SaveData>(&reread);
    if (!again || !(*again == *game)) std::abort();
    if (SaveFileBytes(*again) != written) std::abort();
    return 0;
}
