// The game's identity as Qt holds it: the names a desktop matches windows by, and a settings
// file that stays where players already have it.
#include "ui/qt/qt_settings_store.h"
#include "ui/system/start_up.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Restores the test program's own names afterwards.
class Identity : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {QCoreApplication::organizationName(), QCoreApplication::applicationName(),
                  QCoreApplication::applicationVersion(), QGuiApplication::desktopFileName()};
        ui::setApplicationIdentity("9.8.7");
    }
    void TearDown() override {
        QCoreApplication::setOrganizationName(saved_[0]);
        QCoreApplication::setApplicationName(saved_[1]);
        QCoreApplication::setApplicationVersion(saved_[2]);
        QGuiApplication::setDesktopFileName(saved_[3]);
    }
    QStringList saved_;
};

} // namespace

TEST_F(Identity, NamesMatchTheDesktopEntry) {
    // The window class comes from the application name; the desktop entry's StartupWMClass
    // and file name are these.
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "drommel");
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "net.drommel.Drommel");
    EXPECT_EQ(QCoreApplication::applicationVersion().toStdString(), "9.8.7");
}

TEST_F(Identity, SettingsFileDoesNotMoveWithTheApplicationName) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    ui::QtSettingsStore store;
    EXPECT_EQ(store.location(), (config.path() + "/Drommel/Drommel.ini").toStdString());
}

// The application object is built with Qt's own event loop (Qt reads QT_NO_GLIB then), and the
// environment is as it was afterwards; a value the player set stays theirs.
TEST(OpeningDisplay, ChoosesQtsEventLoopOnlyWhileTheApplicationIsBuilt) {
    const struct {
        const char* what;
        const char* before; // null: not set
        QByteArray during;
    } cases[] = {
        {"not set", nullptr, "1"},
        {"set empty by the player (GLib's loop)", "", ""},
        {"set by the player", "yes", "yes"},
    };
    const bool wasSet = qEnvironmentVariableIsSet("QT_NO_GLIB");
    const QByteArray was = qgetenv("QT_NO_GLIB");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            qputenv("QT_NO_GLIB", c.before);
        else
            qunsetenv("QT_NO_GLIB");
        ui::beginOpeningDisplay();
        EXPECT_TRUE(qEnvironmentVariableIsSet("QT_NO_GLIB"));
        EXPECT_EQ(qgetenv("QT_NO_GLIB"), c.during);
        ui::endOpeningDisplay();
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_NO_GLIB"), c.before != nullptr);
        if (c.before) {
            EXPECT_EQ(qgetenv("QT_NO_GLIB"), QByteArray(c.before));
        }
    }
    if (wasSet)
        qputenv("QT_NO_GLIB", was);
    else
        qunsetenv("QT_NO_GLIB");
}
