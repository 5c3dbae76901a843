// The hidden cheat panel: set a level, present any event, play any clip, two clicks to go.
#pragma once

#include <QWidget>

class frmCheats : public QWidget {
    Q_OBJECT
public:
    frmCheats();
};
