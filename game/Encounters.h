// The encounter roll of every eleventh click: narration, a location line or an event.
#pragma once

#include <QString>

namespace clickmonger {

void RollEncounter();
void ShowAmbientMessage();
void ShowLocation();
QString RandomCheer();
QString RandomColour();

} // namespace clickmonger
