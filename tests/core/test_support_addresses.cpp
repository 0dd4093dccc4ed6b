/*
 * Checks the default support addresses and how a mail address from the settings file is accepted.
 * The first test compares the defaults in SettingsKeys with one another, without a file. The
 * second rewrites the [Contact] section for each row and reads the address back through a single
 * Settings object.
 */
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/SupportAddresses.h"
#include "support/TempProgramFolder.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Takes what follows the "@" of a mail address, or else the host of a URL. A value with neither
// "@" nor a scheme has no host and gives an empty string, which fails the comparisons below.
QString domainOf(const TextSettingsKey& key)
{
    const QString value = QString::fromUtf8(key.def);
    return value.contains(QLatin1Char('@')) ? value.section(QLatin1Char('@'), 1) : QUrl(value).host();
}

// Each role has its own key; every default lies on one domain reserved for examples.
TEST(SupportAddresses, EveryRoleHasItsKeyAndTheDefaultsShareOneReservedDomain)
{
    const TextSettingsKey* roles[] = { &SettingsKeys::MakerWebSite, &SettingsKeys::SupportMail,
        &SettingsKeys::RemoteSupportDownload, &SettingsKeys::PluginDownload, &SettingsKeys::AfterSalesHost };
    const QString domain = domainOf(SettingsKeys::MakerWebSite);
    // The leading dot in each suffix demands a subdomain and keeps out names that merely end in
    // the same letters.
    const bool reserved = domain.endsWith(QLatin1String(".example.com"))
        || domain.endsWith(QLatin1String(".example.org")) || domain.endsWith(QLatin1String(".example.net"));
    EXPECT_TRUE(reserved) << domain.toStdString();
    QStringList keys;
    for (const TextSettingsKey* role : roles) {
        EXPECT_EQ(domainOf(*role), domain) << role->key;
        // Setting names ignore case, so keys differing only in case would be the same entry.
        // Lowering them lets removeDuplicates catch that.
        keys << QString::fromLatin1(role->section) + QLatin1Char('/') + QString::fromLatin1(role->key).toLower();
    }
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), 5);
    EXPECT_TRUE(isPlainMailAddress(QString::fromUtf8(SettingsKeys::SupportMail.def)));
}

TEST(SupportAddresses, TheMailAddressIsReadPlainOrFallsBackToTheDefault)
{
    TempProgramFolder folder;
    Settings settings(folder.folder());
    const QString fallback = QString::fromUtf8(SettingsKeys::SupportMail.def);
    const struct {
        const char* line; // the [Contact] line, or nothing
        QString expected;
    } cases[] = {
        { "", fallback },
        { "Mail=help@example.org", "help@example.org" },
        { "Mail=  help@example.org  ", "help@example.org" },
        { "Mail=mailto:help@example.org", "help@example.org" },
        { "Mail=MAILTO:help@example.org", "help@example.org" },
        { "Mail=", fallback },
        { "Mail=help", fallback },
        { "Mail=help@example", fallback },
        { "Mail=a@b.c", fallback },
        { "Mail=help@example.org?subject=x", fallback },
        { "Mail=<a href=x>help@example.org</a>", fallback },
        { "Mail=one@example.org two@example.org", fallback },
    };
    for (const auto& c : cases) {
        folder.write("tiaoping.ini", QByteArray("[Contact]\r\n") + c.line + "\r\n");
        EXPECT_EQ(supportMailAddress(settings), c.expected) << c.line;
    }
}

} // namespace
