/*
 * Plays the radio side of a serial line on a pseudo-terminal, with a thread that reads what the
 * program writes and answers it. The thread's loop hands each byte to a state machine that cuts
 * frames out of the stream; a finished frame is recorded, its answer worked out from the addressed
 * cross, altered by the test's settings and written back. Test threads change those settings and
 * read the records under one mutex, and a condition variable wakes them when bytes or frames
 * arrive. The parser state has no lock because the reading thread alone uses it.
 */
#include "support/FakeTransmitter.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace {

const QByteArray kBroadcastSerial("FFFFFFFFFF");

// Commands a cross accepts with AA whatever their arguments.
bool answeredWithAA(quint8 command)
{
    switch (command) {
    case 0xA0:
    case 0xA4:
    case 0xDA:
    case 0xDC:
    case 0xDE:
    case 0xE0:
    case 0xE1:
        return true;
    default:
        return false;
    }
}

// Commands whose last argument is the 8-bit sum of the others; the cross answers the sum it
// computes itself, so a wrong checksum from the program shows as a wrong answer.
bool answeredWithSum(quint8 command)
{
    switch (command) {
    case 0xA5:
    case 0xA6:
    case 0xA8:
    case 0xDB:
    case 0xDD:
    case 0xF8:
        return true;
    default:
        return false;
    }
}

// The sum wraps at 8 bits: F0 + 20 gives 10. The inner cast keeps bytes from 80 up positive where
// char is signed.
quint8 sum8(const QByteArray& bytes)
{
    quint8 s = 0;
    for (char c : bytes)
        s = quint8(s + quint8(c));
    return s;
}

// Undoes the escaping between the two 7E marks: 7D followed by E1 to E7 stands for one entry of
// the table, E1 being the first. Any other byte after 7D is kept and the 7D dropped, while a 7D at
// the very end stays as it is.
QByteArray unescapeUpgrade(const QByteArray& inner)
{
    QByteArray out;
    out.reserve(inner.size());
    for (int i = 0; i < inner.size(); ++i) {
        const quint8 b = quint8(inner[i]);
        if (b != 0x7D || i + 1 >= inner.size()) {
            out.append(char(b));
            continue;
        }
        static const quint8 plain[] = { 0x7D, 0x7E, 0x55, 0xFF, 0xF0, 0xA5, 0xA6 };
        const quint8 code = quint8(inner[++i]);
        out.append(code >= 0xE1 && code <= 0xE7 ? char(plain[code - 0xE1]) : char(code));
    }
    return out;
}

} // namespace

// On failure the descriptors keep their -1 and the path stays empty, so isValid() tells the test
// that no thread is running.
FakeTransmitter::FakeTransmitter(const QList<QByteArray>& crossSerials)
{
    for (const QByteArray& s : crossSerials)
        m_crosses[s] = Cross();

    char name[256] = {};
    int master = -1, slave = -1;
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return;
    // Raw mode stops the terminal layer from echoing, translating line ends or acting on control
    // characters, which would corrupt binary frames in either direction.
    termios tio {};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);
    // With a non-blocking master a full line makes write() return EAGAIN, which writeToProgram()
    // handles by waiting for room.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    if (pipe(m_wakePipe) != 0) {
        ::close(master);
        ::close(slave);
        return;
    }
    m_master = master;
    m_slaveKeeper = slave;
    m_slavePath = QString::fromLocal8Bit(name);
    // Started last: run() needs m_master and the pipe, and the members declared after m_thread,
    // such as the mutex, are all constructed by the time this body runs.
    m_thread = std::thread([this] { run(); });
}

FakeTransmitter::~FakeTransmitter()
{
    if (m_thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        // Ends the thread's poll() at once instead of after its time-out. m_stop is set first, so
        // the woken loop finds it.
        const char wake = 1;
        (void)!::write(m_wakePipe[1], &wake, 1);
        m_thread.join();
    }
    // Closed only after the join, since the thread polls and reads these descriptors until it
    // ends.
    for (int fd : { m_master, m_slaveKeeper, m_wakePipe[0], m_wakePipe[1] })
        if (fd >= 0)
            ::close(fd);
}

void FakeTransmitter::addCross(const QByteArray& serial, const Cross& cross)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_crosses[serial] = cross;
}

// Returns a copy. An unknown serial gives a default Cross, which looks the same as a registered
// cross that was never changed.
FakeTransmitter::Cross FakeTransmitter::cross(const QByteArray& serial) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_crosses.find(serial);
    return it == m_crosses.end() ? Cross() : it->second;
}

// finishFrame() settles an answer before it waits out the delay, so a change made during that wait
// affects later frames only.
void FakeTransmitter::setBehaviour(Behaviour behaviour)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_behaviour = behaviour;
}

void FakeTransmitter::setJunk(const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_junk = bytes;
}

void FakeTransmitter::setAnswerDelayMs(int milliseconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answerDelayMs = milliseconds;
}

void FakeTransmitter::setSilentFrames(int n)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_silentFrames = n;
}

void FakeTransmitter::setResponder(Responder responder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responder = std::move(responder);
}

// Runs on the caller's thread and takes no lock, so it does not wait for a delayed answer to go
// out first.
void FakeTransmitter::sendNow(const QByteArray& bytes)
{
    writeToProgram(bytes);
}

QList<FakeTransmitter::TimedByte> FakeTransmitter::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

QByteArray FakeTransmitter::receivedBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QByteArray out;
    out.reserve(m_received.size());
    for (const TimedByte& b : m_received)
        out.append(char(b.byte));
    return out;
}

QList<FakeTransmitter::Frame> FakeTransmitter::frames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

// The parser keeps its state, so a frame that is half read at this moment is still completed and
// recorded afterwards.
void FakeTransmitter::clearReceived()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.clear();
    m_frames.clear();
    m_answering = std::chrono::nanoseconds(0);
}

std::chrono::nanoseconds FakeTransmitter::answeringTime() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_answering;
}

// Counts processor time only, so waiting in poll() or sleeping before an answer adds next to
// nothing. Zero means the thread is not running or its clock could not be read.
std::chrono::nanoseconds FakeTransmitter::cpuTime() const
{
    clockid_t clock {};
    timespec ts {};
    // const_cast: native_handle() is not const, reading the clock changes nothing.
    if (!m_thread.joinable() || pthread_getcpuclockid(const_cast<std::thread&>(m_thread).native_handle(), &clock) != 0
        || clock_gettime(clock, &ts) != 0)
        return std::chrono::nanoseconds(0);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

// Returns at once if the bytes are already there. Otherwise the count is checked again after each
// chunk that run() has consumed.
bool FakeTransmitter::waitForBytes(int n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_received.size() >= n; });
}

bool FakeTransmitter::waitForFrames(int n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_frames.size() >= n; });
}

// CRC with polynomial 1021, start value 0, highest bit first. The single byte 01 starts as 0100,
// reaches 8000 after seven shifts, and the eighth drops the top bit and leaves 1021.
quint16 FakeTransmitter::crc16(const QByteArray& bytes)
{
    quint16 crc = 0;
    for (char c : bytes) {
        crc ^= quint16(quint8(c)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

// The CRC covers everything from the 02 to the end of the body, without the 7E marks. Framing adds
// 18 bytes to the body, so a 4-byte version makes 22 and a 1-byte status makes 19.
static QByteArray upgradeReply(const QByteArray& serial, quint8 command, const QByteArray& body)
{
    QByteArray inner;
    inner.append(char(0x02));
    inner.append(serial.left(10).leftJustified(10, ' '));
    inner.append(char(command));
    inner.append(char((body.size() >> 8) & 0xFF));
    inner.append(char(body.size() & 0xFF));
    inner.append(body);
    const quint16 crc = FakeTransmitter::crc16(inner);
    inner.append(char(crc >> 8));
    inner.append(char(crc & 0xFF));
    // Replies are read at fixed positions, so they go out unescaped.
    return QByteArray(1, char(0x7E)) + inner + QByteArray(1, char(0x7E));
}

QByteArray FakeTransmitter::versionReply(const QByteArray& serial, const QByteArray& versionBytes)
{
    return upgradeReply(serial, 0xE4, versionBytes.left(4).leftJustified(4, '\0'));
}

QByteArray FakeTransmitter::statusReply(const QByteArray& serial, quint8 command, quint8 status)
{
    return upgradeReply(serial, command, QByteArray(1, char(status)));
}

// Not a pure lookup: A8 stores new option bytes in the cross, even when finishFrame() then
// withholds or replaces the answer.
std::optional<QByteArray> FakeTransmitter::normalAnswer(const Frame& frame)
{
    if (frame.kind == Frame::Upgrade) {
        auto it = m_crosses.find(frame.serial);
        if (it == m_crosses.end())
            return std::nullopt;
        if (frame.command == 0xE4)
            return it->second.answersProbe ? std::optional<QByteArray>(versionReply(frame.serial, it->second.version))
                                           : std::nullopt;
        if (frame.command == 0xE1 || frame.command == 0xE2 || frame.command == 0xE3 || frame.command == 0xE7)
            return statusReply(frame.serial, frame.command, it->second.upgradeStatus);
        return std::nullopt;
    }

    // A broadcast gets a single AA however many crosses there are, and changes none of them.
    // Upgrade frames were dealt with above and need a registered serial.
    if (frame.serial == kBroadcastSerial) {
        if (m_crosses.empty())
            return std::nullopt;
        return QByteArray(1, char(0xAA));
    }
    auto it = m_crosses.find(frame.serial);
    if (it == m_crosses.end())
        return std::nullopt;

    if (frame.kind == Frame::Item) {
        // data bytes then the checksum: the cross answers the sum of the data it got
        return QByteArray(1, char(sum8(frame.args.left(frame.args.size() - 1))));
    }
    const quint8 cmd = frame.command;
    if (answeredWithAA(cmd))
        return QByteArray(1, char(0xAA));
    if (cmd == 0xA9)
        return it->second.optionBytes;
    if (answeredWithSum(cmd)) {
        const QByteArray data = frame.args.left(frame.args.size() - 1);
        // Kept at exactly four bytes, cut or padded with zeros, for a later A9 to return. The
        // answered sum still covers all the data that came.
        if (cmd == 0xA8)
            it->second.optionBytes = data.left(4).leftJustified(4, '\0');
        return QByteArray(1, char(sum8(data)));
    }
    // A3, AB, AC and the rest: the last argument comes back.
    if (frame.args.isEmpty())
        return QByteArray(1, char(0xAA));
    return frame.args.right(1);
}

// write() may take only part of the bytes, so the loop goes on from where it stopped. Errors other
// than a full line or an interruption drop the rest.
void FakeTransmitter::writeToProgram(const QByteArray& bytes)
{
    int done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += int(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p { m_master, POLLOUT, 0 };
            ::poll(&p, 1, 10);
        } else {
            return;
        }
    }
}

void FakeTransmitter::run()
{
    char buffer[4096];
    for (;;) {
        // The second descriptor only wakes the loop; its byte is never read, because m_stop
        // decides whether to leave.
        pollfd fds[2] = { { m_master, POLLIN, 0 }, { m_wakePipe[0], POLLIN, 0 } };
        ::poll(fds, 2, 100);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
        }
        if (!(fds[0].revents & POLLIN))
            continue;
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        // All bytes of one read share this time, so gaps between them show only across separate
        // reads.
        const Clock::time_point at = Clock::now();
        for (ssize_t i = 0; i < n; ++i)
            consume(quint8(buffer[i]), at);
        m_changed.notify_all();
    }
}

// The lock covers just the recording and must be released before parsing, because finishFrame()
// takes the same non-recursive mutex.
void FakeTransmitter::consume(quint8 byte, Clock::time_point at)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.append({ byte, at });
    }
    switch (m_state) {
    case ParseState::Idle:
    case ParseState::SawFF:
        if (byte == 0x7E) {
            m_state = ParseState::Upgrade;
            m_unit = QByteArray(1, char(byte));
            m_unitStart = at;
        } else if (m_state == ParseState::SawFF && byte == 0x00) {
            m_state = ParseState::Body;
            m_unit = QByteArray::fromHex("FF00");
        } else {
            // An FF after an FF keeps the state at SawFF, so FF FF 00 still opens a frame.
            m_state = byte == 0xFF ? ParseState::SawFF : ParseState::Idle;
            m_unitStart = at;
        }
        return;
    case ParseState::Body: {
        m_unit.append(char(byte));
        const int len = m_unit.size();
        if (len > 400) { // no frame is this long: drop it
            m_state = ParseState::Idle;
            return;
        }
        // The shortest frame is FF 00, ten serial bytes, a command and a two-byte trailer: 15 in
        // all. This also makes index 12 below valid.
        if (len < 15 || quint8(m_unit[len - 2]) != 0xFF)
            return;
        // Item frames carry a sequence number (below A0) where command frames carry the
        // command, and they have fixed lengths: one data byte or a 96/216-byte piece.
        const bool item = quint8(m_unit[12]) < 0xA0;
        Frame f;
        // The fixed lengths keep an FF 27 inside the data from ending the frame early. Taking off
        // 43 leaves 2, 97 or 217 bytes: the data and one checksum.
        if (item && byte == 0x27 && (len == 45 || len == 140 || len == 260)) {
            f.kind = Frame::Item;
            f.command = quint8(m_unit[39]);
            f.args = m_unit.mid(41, len - 43);
        } else if (!item && byte == 0x28) {
            f.kind = Frame::Command;
            f.command = quint8(m_unit[12]);
            f.args = m_unit.mid(13, len - 15);
        } else {
            return;
        }
        f.bytes = m_unit;
        f.serial = m_unit.mid(2, 10);
        f.at = at;
        m_state = ParseState::Idle;
        finishFrame(f);
        return;
    }
    case ParseState::Upgrade:
        m_unit.append(char(byte));
        if (byte == 0x7E) {
            if (m_unit.size() == 2) { // 7E 7E: the second one opens the frame
                m_unit.chop(1);
                return;
            }
            m_state = ParseState::Idle;
            const QByteArray inner = unescapeUpgrade(m_unit.mid(1, m_unit.size() - 2));
            // 16 bytes are the 01, serial, command, two length bytes and CRC around an empty body,
            // so the fixed offsets below are in range.
            if (inner.size() < 16 || quint8(inner[0]) != 0x01)
                return;
            Frame f;
            f.kind = Frame::Upgrade;
            f.bytes = m_unit;
            f.serial = inner.mid(1, 10);
            f.command = quint8(inner[11]);
            // High byte first: 01 04 means 260. mid() stops at the end of the data if the length
            // claims more.
            const int length = (quint8(inner[12]) << 8) | quint8(inner[13]);
            f.args = inner.mid(14, length);
            f.at = at;
            finishFrame(f);
        } else if (m_unit.size() > 8192) {
            m_state = ParseState::Idle;
        }
        return;
    }
}

void FakeTransmitter::finishFrame(Frame frame)
{
    std::optional<QByteArray> answer;
    int delayMs = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.append(frame);
        answer = normalAnswer(frame);
        // Counted down only by frames that had an answer to lose, and before the behaviour is
        // applied.
        if (answer && m_silentFrames > 0) {
            --m_silentFrames;
            answer.reset();
        }
        if (answer) {
            switch (m_behaviour) {
            case Behaviour::Answer:
                break;
            case Behaviour::Silent:
                answer.reset();
                break;
            case Behaviour::WrongByte:
                // For example, AA goes out as 55; the length stays right.
                for (char& c : *answer)
                    c = char(quint8(c) ^ 0xFF);
                break;
            case Behaviour::Junk:
                answer = m_junk;
                break;
            }
        }
        // Has the last word, even over silence. It runs with m_mutex held, so a responder that
        // calls a locking method of this object would deadlock.
        if (m_responder)
            answer = m_responder(frame, answer);
        delayMs = m_answerDelayMs;
    }
    // Waiting tests are woken before the answer is written, so waitForFrames() returning does not
    // mean the program has its answer.
    m_changed.notify_all();
    if (!answer || answer->isEmpty())
        return;
    // Sleeps without the lock, so tests can still use the object. Nothing is read meanwhile, and
    // bytes arriving now get a later time.
    if (delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    writeToProgram(*answer);
    const Clock::time_point answered = Clock::now();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Includes the delay: 20 ms set by the test adds at least 20 ms here.
    m_answering += std::chrono::duration_cast<std::chrono::nanoseconds>(answered - frame.at);
    // Only this thread appends frames, so the last one is the frame just answered, unless
    // clearReceived() emptied the list in the meantime.
    if (!m_frames.isEmpty())
        m_frames.last().answeredAt = answered;
}
