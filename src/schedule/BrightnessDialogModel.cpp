/*
 * Turns a brightness choice into button states, a stored setting and the command a send carries.
 * load arms the dialog; choose changes the buttons and the command only; confirm saves, disarms,
 * reloads and then closes the window. close runs on either way out and reads the armed flag to
 * tell a cancel from a confirmed choice, after which complete withholds or fills the request.
 */
#include "schedule/BrightnessDialogModel.h"

#include "core/IniFile.h"
#include "core/LanguagePanels.h"
#include "core/ProgramData.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "schedule/BrightnessModel.h"
#include "schedule/ScheduleState.h"

#include <QUrl>

BrightnessDialogModel::BrightnessDialogModel(const Settings& settings, BrightnessModel& brightness,
    ScheduleState& state, NextSendKind& next, PendingScheduleHistory& pending, const ProgramData& data, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_brightness(brightness)
    , m_state(state)
    , m_next(next)
    , m_pending(pending)
    , m_data(data)
    , m_host(QString::fromUtf8(SettingsKeys::AfterSalesHost.def))
    , m_maker(QString::fromUtf8(SettingsKeys::ContactCompany.def))
{
}

QString BrightnessDialogModel::afterSalesLink() const
{
    QString host = m_host.trimmed();
    // The fixed path begins with a slash, so each trailing one is dropped here: a host ending in
    // "//" loses both.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    // A host that already names its scheme keeps it; a bare one gets https.
    if (!host.contains(QStringLiteral("://")))
        host.prepend(QStringLiteral("https://"));
    return host + QStringLiteral("/Sav/Diagnostic?tm=37003700&rp=330037003500&c=46");
}

void BrightnessDialogModel::load()
{
    // The notice pages come French, English, Italian, Dutch; another language keeps the last page.
    static constexpr LanguagePanelOrder pages { Language::French, Language::English, Language::Italian,
        Language::Dutch };
    m_page = languagePanel(m_settings.language(), pages, m_page);
    m_host = m_settings.read(SettingsKeys::AfterSalesHost);
    m_maker = m_settings.read(SettingsKeys::ContactCompany);
    m_brightness.load();
    // Reads the mode and level that the brightness load just put in the shared state, so it must
    // follow that call.
    m_selected = BrightnessChoice(m_state.BrightnessMode, m_state.BrightnessLevel);
    m_state.BrightDialogArmed = true;
    m_cancelled = false;
    emit changed();
}

void BrightnessDialogModel::choose(int choice)
{
    m_selected = choice;
    m_command = BrightnessCommand(m_data.activeList(), choice);
    if (choice == 0) {
        m_brightness.setChecked(0, true);
        m_brightness.applyAutomatic();
    } else {
        // Button 1 must be on before applyManual, which returns at once otherwise. The levels sit
        // one button higher than their choice: choice 3 is button 4.
        m_brightness.setChecked(1, true);
        m_brightness.applyManual();
        m_brightness.setChecked(choice + 1, true);
        m_brightness.setEnabled(choice + 1, true);
    }
    emit changed();
}

bool BrightnessDialogModel::confirm(const std::function<void()>& closeWindow)
{
    m_brightness.save(); // a refused write leaves the dialog armed and open
    m_state.BrightDialogArmed = false;
    m_brightness.load();
    const int choice = BrightnessChoice(m_state.BrightnessMode, m_state.BrightnessLevel);
    // Stored values outside the known ones keep the previous command: mode 2 with level 9 gives
    // choice 9.
    if (choice >= 0 && choice <= 3)
        m_command = BrightnessCommand(m_data.activeList(), choice);
    // Read before the reset below, which would lose what opened the dialog.
    const SendKind kind = m_next.kind();
    if (closeWindow)
        closeWindow();
    m_next.reset();
    return kind == SendKind::Brightness;
}

void BrightnessDialogModel::close()
{
    // Rereading the file drops button changes that were not saved, so the pending record gets the
    // stored values.
    m_brightness.load();
    m_pending.Bright = static_cast<quint8>(m_state.BrightnessLevel);
    m_pending.BrightAuto = static_cast<quint8>(m_state.BrightnessMode);
    // confirm disarms before it closes the window, so a dialog still armed here was left without a
    // stored choice.
    if (m_state.BrightDialogArmed) {
        m_cancelled = true;
        m_next.reset();
    }
}

std::optional<SendRequest> BrightnessDialogModel::complete(SendRequest request) const
{
    if (m_cancelled)
        return std::nullopt;
    request.brightness = m_command;
    return request;
}
