#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;

// Window "frmImageViewer": shows one picture, maximised, zoomed to the screen's height (a picture
// 3558 pixels high fills it) on a chessboard ground; the mouse wheel zooms. "Valider" closes it
// with the result OK, any other closing with Cancel.
class TfrmImageViewer : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmImageViewer(QWidget* parent = nullptr);

    // The picture to show, loaded at each showing.
    void setPath(const QString& path) { m_path = path; }
    const QString& path() const { return m_path; }

    double zoom() const { return m_zoom; } // percent
    void setZoom(double percent);
    bool pictureLoaded() const { return !m_picture.isNull(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();

    QString m_path;
    QScrollArea* ImageView;
    QPushButton* Valider;
    QLabel* m_label;
    QPixmap m_picture;
    double m_zoom = 100;
};
