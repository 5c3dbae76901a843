// The credits window: the picture interlude of the milestones and the flips of the death.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace clickmonger {

class frmCredits : public QWidget {
    Q_OBJECT
  public:
    frmCredits();

    enum class Shape { Landscape, Portrait };
    // Width, then height, then the two pictures' visibility, always all four together.
    void SetShape(Shape shape);

    QLabel* Image1;   // landscape, 640 x 457, 8 px left of the window's edge
    QLabel* Image2;   // portrait, 446 x 599
    QTimer* Timer1;   // the interlude's 7 seconds, then the question whether to go on
    QTimer* tmrFinal; // the flips between the two pictures at the death

  public slots:
    void Timer1_Timer();
    void tmrFinal_Timer();

  protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace clickmonger
