// The bank of fifty clips, looked up by id in the resources.
#pragma once

#include <QByteArray>

namespace clickmonger {

// The WAV image of clip `id` (101 to 150) as the bank holds it; empty for any other id.
QByteArray ClipImage(int id);

} // namespace clickmonger
