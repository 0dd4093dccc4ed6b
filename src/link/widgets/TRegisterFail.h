#pragma once
#include "core/widgets/LanguagePanelDialog.h"

class MessageTexts;
class Settings;
class QFrame;
class QLabel;
class QPlainTextEdit;

// Window "RegisterFail": the help shown when a cross does not answer its pairing. Four stacked
// panels (French, English, Dutch, Italian) with advice and a link that opens a mail to the
// support address; the language of the settings picks the panel.
class TRegisterFail : public LanguagePanelDialog
{
    Q_OBJECT
public:
    // `settings` hold the support mail address and the current language; the texts say it when
    // the mail cannot be opened.
    TRegisterFail(const Settings& settings, const MessageTexts& texts, QWidget* parent = nullptr);

private:
    // Shows the panel of the language and puts the support mail address into the links.
    void FormShow() override;
    void openMail();

    QFrame* m_pnl[4] = {};
    QPlainTextEdit* m_memo[4] = {};
    QLabel* m_link[4] = {};
    const MessageTexts& m_texts;
};
