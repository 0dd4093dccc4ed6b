#pragma once
#include "core/widgets/LanguagePanelDialog.h"

#include <functional>

class CommPort;
class FormRegistry;
class Settings;

// Window "frmPortErr": tells the user that the transmitter's driver is not installed
// properly (the port could not be opened) and links to the FAQ document.
class TfrmPortErr : public LanguagePanelDialog
{
    Q_OBJECT
public:
    // Listens to the port's open failures; the settings give the language of the panels, the
    // registry the pairing dialog; a click on a link runs `faqCommand` (the main window's FAQ
    // command).
    TfrmPortErr(CommPort& port, const Settings& settings, FormRegistry& forms, std::function<void()> faqCommand,
        QWidget* parent = nullptr);

    // Shows the window without a modal wait, on top, above the pairing dialog while that shows
    // (else above the active program window).
    void showForPortFailure();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lbl3Click();

    FormRegistry& m_forms;
    const std::function<void()> m_faqCommand;
};
