#pragma once
#include <QDialog>

class MessageTexts;
class Settings;
class CommPort;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class TURLLabel;

// Window "Tovrane": the about and contact box. One panel per language with the contact text and
// four links (web site, support mail, remote-support download, a hidden plug-in download); only
// the current language's panel is shown. A double click on the hidden spot near the bottom-right
// corner sends the service sequence to the transmitter twelve times.
class TTovrane : public QDialog
{
    Q_OBJECT
public:
    // settings: the language and the contact keys are read from it at every showing; the
    // texts say it when a link cannot be opened.
    TTovrane(CommPort& port, const Settings& settings, const MessageTexts& texts, QWidget* parent = nullptr);

    // The seven bytes of one service write.
    static QByteArray serviceSequence();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void pnl5DblClick();
    void fillTexts();

    QFrame *pnl1 = nullptr, *pnl2 = nullptr, *pnl3 = nullptr,
           *pnl4 = nullptr; // LanguagePanels::FrenchEnglishDutchItalian
    QPlainTextEdit *mmo1 = nullptr, *mmo2 = nullptr, *mmo3 = nullptr, *mmo4 = nullptr;
    TURLLabel* URLLabel[16] = {};
    QFrame* Panel[16] = {};
    QFrame* pnl5 = nullptr; // the service spot
    QLineEdit* Edit1 = nullptr;

    CommPort& m_port;
    const Settings& m_settings;
    const MessageTexts& m_texts;
    int m_panel = -1; // the one language panel shown; -1: all four
};
