/*
 * Sends programs, schedules, clock and random-play data to a cross and passes the outcome back as
 * a CommPort::Failure. SendProgramFrames picks between sendSchedule and sendItems, which repeat a
 * frame until its data sum comes back or the tries run out. The two random-play senders share
 * sendOnce, which makes a single try, and the clock goes through the port's own echo routine. Each
 * item transmission replaces m_skipped, so skippedRows must be read before the next one.
 */
#include "link/send/ProgramSender.h"

#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/ProgramLists.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "link/CommStatus.h"
#include "link/WireBytes.h"
#include "link/discovery/PortForCross.h"
#include "link/registry/SerialNumbers.h"

namespace {
const QByteArray Preamble = QByteArray::fromHex("55FF55");
// Ends each try of a schedule frame and goes out once more by itself after a success. Item frames
// carry their own FF 27 and need it only at the end.
const QByteArray CommandTrailer = QByteArray::fromHex("FF28");
} // namespace

ProgramSender::ProgramSender(
    CommPort& port, ProgramLists& lists, const Settings& settings, const Clock& clock, PortDiscovery* discovery)
    : m_port(port)
    , m_lists(lists)
    , m_settings(settings)
    , m_clock(clock)
    , m_discovery(discovery)
{
}

QString ProgramSender::language() const
{
    return m_settings.language();
}

CommPort::Failure ProgramSender::SendProgramFrames(
    int mode, const QString& text, const QString& serialNumber, int style)
{
    const ProgramList list = m_lists.data().activeList();
    // The caller gets the same result as after a successful send, though the port was never
    // opened.
    if (!isProgramList(list))
        return CommPort::Failure::None;
    const QByteArray serial = lowBytes(serialNumber);
    const QByteArray bytes = lowBytes(text);
    if (mode == 2)
        return sendSchedule(list,
            list == ProgramList::Normal ? ItemCommand::WeeklySchedule : ItemCommand::SpecialSchedule, bytes, serial);
    if (list == ProgramList::Normal && mode == 10)
        return sendSchedule(list, ItemCommand::SwitchOff, bytes, serial);
    if (list == ProgramList::Normal && mode == 11)
        return sendSchedule(list, ItemCommand::SwitchOn, bytes, serial);
    // Any mode not caught above ends up here, not just mode 1.
    return sendItems(list, serial, style);
}

CommPort::Failure ProgramSender::sendSchedule(
    ProgramList list, quint8 command, const QByteArray& text, const QByteArray& serial)
{
    CommStatus& status = m_port.status();
    CommExchange exchange(
        m_port, list == ProgramList::Normal ? CommExchange::Purge::Receive : CommExchange::Purge::None);
    if (exchange.openResult() != CommPort::Failure::None)
        return exchange.openResult();
    // One preamble opens every try of the frame.
    CommPort::Failure result = exchange.write(Preamble);
    const QByteArray body = scheduleFrameBody(serial, command, text);
    const quint8 sum = byteSum(text);
    // A preamble failure that ends the exchange allows no try at all; any other one is overwritten
    // by the result of the first try. Progress rises by 20 a try, which reaches 100 only because
    // Tries is 5.
    for (int attempt = 1; attempt <= Tries && !CommPort::endsExchange(result); ++attempt) {
        status.setProgress(20 * attempt);
        result = exchange.write(body + CommandTrailer);
        if (result == CommPort::Failure::None)
            result = exchange.await(sum);
        if (result == CommPort::Failure::None) {
            status.setProgress(100);
            // The frame is already acknowledged, so the result of this last write does not count.
            exchange.write(CommandTrailer);
            exchange.close();
            status.showSendingOk();
            return result;
        }
    }
    exchange.close();
    status.showAnswerError();
    return result;
}

CommPort::Failure ProgramSender::sendItems(ProgramList list, const QByteArray& serial, int style)
{
    CommStatus& status = m_port.status();
    ItemPlanOptions options;
    options.serial = serial;
    options.style = style;
    options.languageOffset = LanguageAnimationOffset(language());
    // Left empty, this makes the planner read the bitmap files itself.
    options.loadBitmap = loadBitmap;
    // The frames are built before the port opens: a row that cannot be sent is known at once.
    const QList<PlannedRow> plan = planItemFrames(m_lists, list, options);
    // Cleared and refilled before the port opens, so the list describes this attempt even if
    // opening fails.
    m_skipped.clear();
    for (const PlannedRow& row : plan) {
        if (!row.skipped.isEmpty()) {
            m_skipped.append(row);
            // Rows count from 0 in the plan and from 1 in the note.
            status.addNote({ QString::fromLatin1(serial), row.row + 1, row.bitmapFile, row.skipped });
        }
    }

    const bool normal = list == ProgramList::Normal;
    CommExchange exchange(m_port, normal ? CommExchange::Purge::Receive : CommExchange::Purge::None);
    if (exchange.openResult() != CommPort::Failure::None)
        return exchange.openResult();
    const int rowCount = int(m_lists.rows(list).working.size());
    // Whole-number division: 7 rows give steps of 14, so the end of the transmission sets 100
    // explicitly. An empty list gives step 0 instead of a division by zero.
    const int step = rowCount > 0 ? 100 / rowCount : 0;
    CommPort::Failure result = exchange.write(Preamble);
    status.setProgress(0);
    // The number of the frame now being sent, counted from 1; it moves on only when that frame is
    // acknowledged.
    int acknowledged = 1;
    for (const PlannedRow& row : plan) {
        if (CommPort::endsExchange(result))
            break;
        if (!row.skipped.isEmpty())
            continue;
        // The expected answer is a single byte, so a late one left from the row before could pass
        // for the answer to this row.
        if (normal)
            exchange.purgeReceive();
        for (const PlannedFrame& frame : row.frames) {
            result = CommPort::Failure::NoAnswer;
            for (int attempt = 1; attempt <= Tries; ++attempt) {
                result = exchange.write(frame.bytes);
                if (result == CommPort::Failure::None)
                    result = exchange.await(frame.expected);
                if (result == CommPort::Failure::None) {
                    status.setProgress(step * acknowledged);
                    ++acknowledged;
                    break;
                }
                // Failed tries creep towards the next step: with step 20, the second failed try of
                // frame 3 shows 40 + 4 x 2 = 48, and its success would show 60.
                status.setProgress(step * (acknowledged - 1) + (step / 5) * attempt);
                if (CommPort::endsExchange(result))
                    break; // the port is gone: four more tries would only wait on nothing
            }
            if (result != CommPort::Failure::None)
                break;
        }
        // One frame that stays unacknowledged abandons all remaining rows, not just its own.
        if (result != CommPort::Failure::None) {
            status.setProgress(100);
            exchange.close();
            status.showAnswerError();
            return result;
        }
    }
    if (result != CommPort::Failure::None) { // the preamble did not go out
        exchange.close();
        status.showAnswerError();
        return result;
    }
    // This point is also reached when every row was skipped: only preamble and trailer went out,
    // and the result is still None. The notes and skippedRows tell the difference.
    status.setProgress(100);
    exchange.write(CommandTrailer);
    exchange.close();
    status.showSendingOk();
    return CommPort::Failure::None;
}

CommPort::Failure ProgramSender::SendClockFrame(const QString& serialNumber)
{
    // Discovery comes before the clock is read, so the time it takes does not make the transmitted
    // time late.
    DiscoverPortFor(m_discovery, m_port, serialNumber);
    const QByteArray payload
        = CommPort::payload(lowBytes(serialNumber), ItemCommand::Clock, clockArguments(m_clock.now()));
    return m_port.SendFrameAwaitEcho(1, payload);
}

CommPort::Failure ProgramSender::sendOnce(const QByteArray& payload, quint8 expected)
{
    // No Preamble is written here and nothing is repeated; commandFrame wraps the payload for the
    // port.
    CommExchange exchange(m_port);
    if (exchange.openResult() != CommPort::Failure::None)
        return exchange.openResult();
    CommPort::Failure result = exchange.write(CommPort::commandFrame(payload));
    if (result == CommPort::Failure::None)
        result = exchange.await(expected);
    exchange.close();
    // Success leaves the status text as it was.
    if (result != CommPort::Failure::None)
        m_port.status().showAnswerError();
    return result;
}

CommPort::Failure ProgramSender::SendRandomAnimationList(const QString& serialNumber)
{
    ProgramData& data = m_lists.data();
    const IniFile settings = m_settings.file();
    const TextSettingsKey* key = nullptr;
    QString value;
    // Classes 1 and 2 store their list in the same RandomAnimations field, so the last one sent
    // remains there; class 0 has a field of its own. For class 3 key stays null and value empty,
    // so the cross is sent a list with count 0.
    switch (CrossModelClass(serialNumber)) {
    case 0:
        key = &SettingsKeys::RandomListVR;
        value = data.RandomAnimationsVR = readSetting(settings, *key);
        break;
    case 1:
        key = &SettingsKeys::RandomListMK;
        value = data.RandomAnimations = readSetting(settings, *key);
        break;
    case 2:
        key = &SettingsKeys::RandomList;
        value = data.RandomAnimations = readSetting(settings, *key);
        break;
    default:
        break;
    }
    // Parsing must stay ahead of sendOnce so that a bad entry throws while no exchange is open.
    const QList<int> entries = parseRandomList(key ? QString::fromLatin1(key->key) : QString(), value);
    const QByteArray payload = randomListPayload(lowBytes(serialNumber), entries);
    // The last payload byte is the sum of the arguments, which the cross has to answer.
    return sendOnce(payload, quint8(payload.at(payload.size() - 1)));
}

CommPort::Failure ProgramSender::SendRandomPlayFlag(const QString& serialNumber)
{
    // Any stored answer other than 1 counts as no.
    const bool yes = m_lists.data().RandomPlayAnswer == 1;
    return sendOnce(randomPlayPayload(lowBytes(serialNumber), yes), yes ? 1 : 0);
}
