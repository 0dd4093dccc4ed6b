#pragma once
#include <QWidget>

class CrossPreview;
class QLabel;
class QPushButton;

// The home screen of the main window (Area_A, 220 x 498): the four big buttons, the
// background picture and the simulated cross with its animation preview, whose corners are
// covered by four white tiles so that the preview shows the shape of a cross.
class HomeScreenArea : public QWidget
{
    Q_OBJECT
public:
    explicit HomeScreenArea(QWidget* parent = nullptr);

    // The simulated cross's picture and the animation preview shown at its place.
    CrossPreview& cross() const { return *Image11; }
    QLabel& animationPicture() const { return *imgGif; }
    // Shows the cross or the animation preview (the item editor's view decides which).
    void showCross(bool shown);
    void showAnimationPicture(bool shown);

signals:
    void startPressed(); // "START"
    void openPressed(); // "Open"
    void guidePressed(); // "Guide"
    void questionsPressed(); // "QUESTIONS / REPONSES"

private:
    QLabel* ABGimg1; // background picture
    QPushButton* btn11; // "START"
    QPushButton* btn12; // "Open"
    QPushButton* btn13; // "Guide"
    QPushButton* btn14; // "QUESTIONS / REPONSES"
    QWidget* Pnll2; // the simulated cross, 192 x 192 at 8,205
    CrossPreview* Image11; // its picture
    QLabel* imgGif; // animation preview at the same place
    QLabel *pnl5, *Panel2, *pnl6, *pnl4; // white corner tiles
    QLabel* ABgImg2; // picture under the cross; clicking it does nothing
};
