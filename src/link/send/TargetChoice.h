#pragma once
#include "core/SendRequest.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <optional>

class CrossRegistry;
struct ProgramData;

// Which crosses a send goes to, shared by the home screen, the send buttons, the target
// chooser and the history restore. One instance, made at start-up and handed in.
struct TargetChoice {
    // The crosses of the standing choice (at most 61, in chooser order): the chooser's OK sets
    // them, the send of a single paired cross names it; they stay from one send to the next, and
    // a send that shows no chooser goes to them again.
    QStringList targets;
    QStringList TargetSerials; // the paired crosses as last listed (at most 61)
    bool TargetChooserForced = false; // after a restore: the chooser lists forcedSerials
    QStringList forcedSerials; // the restored record's crosses
    bool TargetChooserShown = false; // a choice made on the home screen stands
    QString MasterSerial; // first ticked cross of the last choice
    quint8 SyncOffered = 0; // synchronisation was offered
    quint8 isyesorno = 0; // ... and answered yes (1)

    // The serial the master frame of every target names: the master when synchronisation was
    // offered and accepted, else "00000-0000".
    QString masterFrameSerial() const;
    // The master choice a send carries: that serial and the chooser's answer.
    MasterChoice master() const { return { masterFrameSerial(), isyesorno != 0 }; }
};

// The chooser's list of crosses and its rules, without the window: one model class ticked at a
// time, the master and the synchronisation offer by the first three characters, the choice
// remembered in the registry files and handed to the send on OK.
class TargetChooserModel
{
public:
    struct Item {
        QString serial;
        bool ticked = false;
    };

    TargetChooserModel(TargetChoice& choice, CrossRegistry& registry, ProgramData& data);

    // At each showing: lists the paired crosses (or a restored record's), restores the last
    // choice. Listing a restored record's crosses empties the standing choice.
    void load();
    // After the user ticked or unticked item `index` (it becomes the
    // selected item).
    void tick(int index, bool ticked);
    // rg1: "yes" (true) or "no".
    void setSynchronise(bool yes) { m_yes = yes; }
    // Stores the choice into the registry, the standing choice and the target flags.
    // The caller then rebuilds the animation catalogue for the new targets.
    void confirm();
    // At the close: closing while armed cancels the send.
    void close();
    // The last showing was closed without OK.
    bool cancelled() const { return m_cancelled; }
    // The request with the chosen crosses and master, or nothing when the chooser was cancelled.
    std::optional<SendRequest> complete(SendRequest request) const;

    const QVector<Item>& items() const { return m_items; }
    int selected() const { return m_selected; }
    bool armed() const { return m_armed; }
    bool synchronise() const { return m_yes; }
    bool syncOffered() const { return m_choice.SyncOffered != 0; }
    QString masterSerial() const { return m_choice.MasterSerial; }
    int chooserModelClass() const { return m_modelClass; }

private:
    void fill(const QStringList& serials);
    void setTick(int index, bool ticked);
    void tickRule();

    TargetChoice& m_choice;
    CrossRegistry& m_registry;
    ProgramData& m_data;
    QVector<Item> m_items;
    int m_selected = -1;
    int m_modelClass = 3;
    bool m_yes = false;
    bool m_armed = false;
    bool m_cancelled = false;
};
