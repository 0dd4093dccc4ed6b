// Every translatable text of every translated window has its key in each shipped language
// file. A window's controls take part through their ControlKind marking; its keys are those
// that translationKeysOf() lists for the window as it is built.
#include "core/IniFile.h"
#include "core/MessageTexts.h"
#include "schedule/Schedule.h"
#include "schedule/SendDatabase.h"
#include "support/TempProgramFolder.h"
#include "ui/kit/FormRegistry.h"
#include "ui/widgets/Translation.h"

#include "app/widgets/TfrmStart.h"
#include "core/widgets/TfiletypeForm.h"
#include "core/widgets/TfrmAnimationFlash.h"
#include "history/widgets/TfrmHistory.h"
#include "link/widgets/TFRegeditShow.h"
#include "link/widgets/TForm1.h"
#include "link/widgets/TRER.h"
#include "link/widgets/TRegisterFail.h"
#include "link/widgets/Tformerror.h"
#include "link/widgets/TfrmDataMonitorWnd.h"
#include "link/widgets/TfrmImageViewer.h"
#include "link/widgets/TfrmPortErr.h"
#include "link/widgets/TfrmUpgrade.h"
#include "link/widgets/Tfrmdel.h"
#include "link/widgets/Tsetform.h"
#include "preview/widgets/Ttextscr.h"
#include "schedule/widgets/Tbrightform.h"
#include "schedule/widgets/TfrmNewBright.h"
#include "schedule/widgets/TfrmNonStopMsg.h"
#include "schedule/widgets/TnewTime.h"
#include "schedule/widgets/TtimeForm.h"
#include "ui/widgets/TTovrane.h"
#include "ui/widgets/TfrmAskOpen.h"
#include "ui/widgets/TfrmMessage.h"
#include "ui/widgets/TlanguageForm.h"
#include "ui/widgets/Ttpform.h"

#include "core/ProgramData.h"
#include "history/HistoryBrowser.h"
#include "link/CommPort.h"
#include "link/CommStatus.h"
#include "link/registry/CrossRegistry.h"
#include "link/send/TargetChoice.h"

#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

struct WindowFactory {
    const char *className;
    std::function<QWidget *()> make;
};

template <typename T>
WindowFactory window(const char *className)
{
    return {className, [] { return new T; }};
}

// The schedule's process objects the schedule windows are built over.
struct ScheduleSet {
    SendDatabase send;
    PendingScheduleHistory pending;
    qint32 activeProgram = 0;
    quint8 nonStopWarning = 1;
    MessageTexts texts;
    Schedule schedule { settingsFileName(), send, pending, activeProgram, nonStopWarning };
};
ScheduleSet& scheduleSet()
{
    static ScheduleSet set;
    return set;
}

// The send road's objects the chooser, history and contact windows are built over.
struct RoadSet {
    struct NoRestore : RestoreTarget {
        void storeBrightness(bool, int, int) override { }
        void decodeWeeklySchedule(const QString&) override { }
        void decodeSpecialPeriods(const QString&) override { }
        void openProgramCopy(int, const QString&) override { }
        void clearList(int) override { }
    } noRestore;
    QTemporaryDir folder;
    CrossRegistry registry { folder.filePath(QStringLiteral("Regedit")) };
    TargetChoice choice;
    SendDatabase job;
    ProgramData data;
    TargetChooserModel chooser { choice, registry, job, data };
    HistoryDatabase history { folder.path() };
    HistoryBrowser browser { history };
    CommStatus status;
    CommPort port { status };
};
RoadSet& roadSet()
{
    static RoadSet set;
    return set;
}

// All windows of the program, built as the program builds them.
const std::vector<WindowFactory> &allWindows()
{
    static const std::vector<WindowFactory> list = {
        window<Ttpform>("Ttpform"),
        window<Tsetform>("Tsetform"),
        window<TfiletypeForm>("TfiletypeForm"),
        { "Tbrightform", [] { return new Tbrightform(scheduleSet().schedule.brightness); } },
        window<Tformerror>("Tformerror"),
        { "TtimeForm", [] { return new TtimeForm(scheduleSet().schedule.hours, scheduleSet().texts); } },
        window<TlanguageForm>("TlanguageForm"),
        { "TfrmNewBright", [] { return new TfrmNewBright(scheduleSet().schedule.brightnessDialog); } },
        window<TRER>("TRER"),
        { "TFRegeditShow", [] { return new TFRegeditShow(roadSet().chooser, nullptr); } },
        { "TfrmHistory", [] { return new TfrmHistory(roadSet().browser, roadSet().noRestore, TfrmHistory::Hooks {}); } },
        window<TfrmAskOpen>("TfrmAskOpen"),
        { "TnewTime", [] { return new TnewTime(scheduleSet().schedule.periods); } },
        window<TfrmPortErr>("TfrmPortErr"),
        window<TRegisterFail>("TRegisterFail"),
        window<TfrmMessage>("TfrmMessage"),
        window<TfrmNonStopMsg>("TfrmNonStopMsg"),
        window<TfrmStart>("TfrmStart"),
        window<TfrmAnimationFlash>("TfrmAnimationFlash"),
        window<TForm1>("TForm1"),
        window<TfrmDataMonitorWnd>("TfrmDataMonitorWnd"),
        window<TfrmImageViewer>("TfrmImageViewer"),
        window<TfrmUpgrade>("TfrmUpgrade"),
        window<Tfrmdel>("Tfrmdel"),
        window<Ttextscr>("Ttextscr"),
        { "TTovrane", [] { return new TTovrane(roadSet().port, roadSet().folder.filePath(QStringLiteral("tiaoping.ini"))); } },
    };
    return list;
}

TEST(TranslationCoverage, EveryWindowTextHasItsKeyInEachShippedLanguage)
{
    TempProgramFolder folder;
    folder.copyShipped("tiaoping.ini");
    folder.copyShipped("language");
    forms().clear();
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const WindowFactory &f : allWindows()) {
        windows.emplace_back(f.make());
        forms().add(windows.back().get());
    }

    // Only these windows follow the language; the others carry their texts per language.
    QStringList keys;
    for (const QString &form : translatedFormNames()) {
        QWidget *w = forms().find(form);
        ASSERT_NE(w, nullptr) << "no window named " << form.toStdString();
        keys += translationKeysOf(w);
    }
    // The YES/NO groups of the main window take their captions from the message YES_NO.
    keys.removeIf([](const QString &key) {
        return key.startsWith(QLatin1String("tpform.rg1Items.")) || key.startsWith(QLatin1String("tpform.rg2Items."))
            || key.startsWith(QLatin1String("tpform.cxrdgrp1Items."));
    });
    keys.removeDuplicates();

    for (const char *language : {"FRANCAIS", "ENGLISH", "NEDERLANDS", "ITALIANO"}) {
        const IniFile file(sourceDir() + QStringLiteral("/data/language/") + QLatin1String(language) + ".ini");
        QStringList missing;
        for (const QString &key : std::as_const(keys))
            if (!file.valueExists(QStringLiteral("Translations"), key))
                missing.append(key);
        EXPECT_TRUE(missing.isEmpty()) << language << " lacks " << missing.size() << " keys:\n  "
                                       << missing.join(QStringLiteral("\n  ")).toStdString();
    }
    windows.clear();
    forms().clear();
}

} // namespace
