// The composition root: each set of process objects stands on its own, over its own folder,
// and the objects that need a partner refuse to run without one.
#include "app/ProcessObjects.h"
#include "link/discovery/PortDiscovery.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(ProcessObjects, EachSetKeepsItsOwnStateAndFolder)
{
    // Only the first folder gets a settings file, so the second set shows the defaults.
    TempProgramFolder first, second;
    first.write("tiaoping.ini", "[Language]\r\nLanguage=ENGLISH\r\n");
    ProcessObjects a(first.folder(), "HistoryShow");
    ProcessObjects b(second.folder());

    // Everything from here is changed on the first set alone. The second must keep port 1, an
    // empty text and no active list, which would fail if the sets shared an object.
    a.port.setPortNumber(7);
    a.texts.setText("SendingOk", "Sent");
    a.lists.setActiveList(ProgramList::Special);
    EXPECT_EQ(a.port.portNumber(), 7);
    EXPECT_EQ(b.port.portNumber(), 1);
    EXPECT_EQ(b.texts.text("SendingOk"), "");
    EXPECT_EQ(b.data.activeList(), ProgramList::None);
    EXPECT_EQ(a.lists.data().activeList(), ProgramList::Special) << "the lists work on the set's program data";

    EXPECT_EQ(a.settings.language(), "ENGLISH");
    EXPECT_EQ(b.settings.language(), "Chinese");
    EXPECT_EQ(a.settings.fileName(), first.file("tiaoping.ini"));
    EXPECT_EQ(a.startCommand, "HistoryShow");
    EXPECT_EQ(b.startCommand, "");
}

TEST(ProcessObjects, APortTheDiscoverySelectsIsThePortOfTheNextExchanges)
{
    TempProgramFolder folder;
    ProcessObjects o(folder.folder());
    // The signal is emitted by hand in place of a real search. Both the name and the number have
    // to reach the port object, as both are checked below.
    emit o.discovery.portSelected({ "COM12", 12, 5, true });
    EXPECT_EQ(o.port.DetectedPortName, "COM12");
    EXPECT_EQ(o.port.portNumber(), 12);
}

TEST(ProcessObjects, PartsWithoutTheirPartnersRefuseToStart)
{
    // Services made with no functions in them must be turned down in the constructor, before
    // anything could call one.
    EXPECT_THROW(CrossPreviewEngine { PreviewServices {} }, std::invalid_argument);
    PortDiscovery::Services none;
    EXPECT_THROW(PortDiscovery { none }, std::invalid_argument);
}
