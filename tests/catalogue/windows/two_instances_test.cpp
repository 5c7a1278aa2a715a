// Users start the program twice: both instances read the one catalogue at the same time.
#include <QProcess>
#include <QProcessEnvironment>

#include "catalogue/windows/catalogue_fixture.h"

using namespace catalogue_test;

namespace {

QProcessEnvironment InstanceEnvironment(const QString& cache, const QString& firebird)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CACHE_HOME", cache);  // a first start: nothing of the engine's prepared yet
    env.remove("FIREBIRD_LOCK");
    if (firebird.isEmpty())
        env.remove("FIREBIRD");
    else
        env.insert("FIREBIRD", firebird);
    return env;
}

}  // namespace

TEST_F(CatalogueFormTest, TwoInstancesReadOneCatalogueAtTheSameTime)
{
    struct Case {
        const char* what;
        QString firebird;  // as the user set it
        QString second;    // what the second instance reports
    } cases[] = {
        {"the program prepares the engine", "", "fan decks: 7, shades: 1\n"},
        // The engine's own configuration: one process at a time, so the set-up above matters.
        {"the user's own configuration", ZANTEVA_FIREBIRD_ROOT, "already opened with engine instance"},
    };
    BuildCatalogue();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString cache = ProgramFolder() + QStringLiteral("/cache%1").arg(n++);
        QProcess first, second;
        for (QProcess* p : {&first, &second}) p->setProcessEnvironment(InstanceEnvironment(cache, c.firebird));
        first.start(CATALOGUE_INSTANCE, {ProgramFolder(), "hold"});
        ASSERT_TRUE(first.waitForStarted());
        QByteArray firstSaid;
        while (!firstSaid.contains("fan decks") && first.waitForReadyRead(30000)) firstSaid += first.readAllStandardOutput();
        EXPECT_EQ(firstSaid, "fan decks: 7, shades: 1\n");

        second.start(CATALOGUE_INSTANCE, {ProgramFolder()});
        ASSERT_TRUE(second.waitForFinished(30000));
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(QString::fromUtf8(second.readAllStandardOutput()).contains(c.second)) << c.second.toStdString();

        first.write("\n");
        first.closeWriteChannel();
        ASSERT_TRUE(first.waitForFinished(30000));
        EXPECT_EQ(first.exitCode(), 0);
    }
}
