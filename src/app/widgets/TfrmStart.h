#pragma once
#include <QWidget>

class QTimer;

// Window "frmStart": the borderless splash shown while the program creates its windows.
// Its picture is animated from its creation on.
class TfrmStart : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmStart(QWidget* parent = nullptr);

    int step() const { return m_step; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_animation;
    int m_step = 0;
};
