// The game's identity as Qt holds it: the names a desktop matches windows by, and a settings
// file that stays where players already have it.
#include "ui/qt_settings_store.h"
#include "ui/start_up.h"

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
