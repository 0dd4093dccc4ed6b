#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

class CrossRegistry;
struct ProgramData;
struct SendDatabase;

// Which crosses a send goes to, shared by the home screen, the send buttons, the target
// chooser and the history restore. One instance, made at start-up and handed in.
struct TargetChoice {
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

    TargetChooserModel(TargetChoice& choice, CrossRegistry& registry, SendDatabase& job, ProgramData& data);

    // At each showing: lists the paired crosses (or a restored record's), restores the last choice.
    void load();
    // After the user ticked or unticked item `index` (it becomes the
    // selected item).
    void tick(int index, bool ticked);
    // rg1: "yes" (true) or "no".
    void setSynchronise(bool yes) { m_yes = yes; }
    // Stores the choice into the registry, the job record and the target flags.
    // The caller then rebuilds the animation catalogue for the new targets.
    void confirm();
    // At the close: closing while armed cancels the send.
    void close();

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
    SendDatabase& m_job;
    ProgramData& m_data;
    QVector<Item> m_items;
    int m_selected = -1;
    int m_modelClass = 3;
    bool m_yes = false;
    bool m_armed = false;
};
