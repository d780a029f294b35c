#include "ui/system/start_up.h"

#include "ui/model/texts.h"
#include "ui/pictures/picture_data.h"
#include "ui/pictures/plain_icon.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace ui {

namespace {

// Options QGuiApplication and QApplication take themselves; they stay valid here.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"display", true},       {"qwindowgeometry", true},
    {"geometry", true},      {"qwindowtitle", true},
    {"title", true},         {"qwindowicon", true},
    {"name", true},          {"style", true},
    {"stylesheet", true},    {"session", true},
    {"reverse", false},      {"sync", false},
    {"nograb", false},       {"dograb", false},
};

void printLine(std::FILE* to, const QString& text) {
    std::fprintf(to, "%s\n", text.toLocal8Bit().constData());
}

QtMessageHandler previousHandler = nullptr;
bool noGlibSetHere = false;
// What Qt said while it opened the display: shown only if the display opened after all, since
// a display that cannot be opened gets one line of the game's own instead.
QStringList openingMessages;

// One platform Qt tried, and why it could not open a window there.
QString platformProblem(const QString& name, bool installed) {
    if (name == QLatin1String("wayland"))
        return installed
                   ? QStringLiteral("Qt's \"wayland\" platform found no compositor at "
                                    "WAYLAND_DISPLAY=\"%1\"")
                         .arg(qEnvironmentVariable("WAYLAND_DISPLAY"))
                   : QStringLiteral("Qt's \"wayland\" platform is missing (install qt6-wayland)");
    if (name == QLatin1String("xcb"))
        return installed
                   ? QStringLiteral(
                         "Qt's \"xcb\" platform found no X server at DISPLAY=\"%1\" "
                         "(or misses its xcb libraries: install libqt6gui6, which brings them)")
                         .arg(qEnvironmentVariable("DISPLAY"))
                   : QStringLiteral("Qt's \"xcb\" platform is missing (install libqt6gui6)");
    return installed ? QStringLiteral("Qt's \"%1\" platform could not open a window").arg(name)
                     : QStringLiteral("Qt's \"%1\" platform is not installed").arg(name);
}

// Qt names each platform it fails to load in a message of its own, "found" or not.
QString openingFailure() {
    const QRegularExpression tried(
        QStringLiteral("Could not (find|load) the Qt platform plugin \"([^\"]+)\""));
    QStringList problems;
    for (const QString& message : std::as_const(openingMessages)) {
        const QRegularExpressionMatch m = tried.match(message);
        if (m.hasMatch())
            problems << platformProblem(m.captured(2), m.captured(1) == QLatin1String("load"));
    }
    if (problems.isEmpty()) {
        // Qt's own words changed: name the platform the environment asks for.
        QString name = qEnvironmentVariable("QT_QPA_PLATFORM");
        if (name.isEmpty())
            name = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? QStringLiteral("xcb")
                                                                  : QStringLiteral("wayland");
        problems << platformProblem(name, true);
    }
    return QStringLiteral("drommel: cannot open a window: ") + problems.join(QStringLiteral("; "));
}

void endOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        openingMessages << qFormatLogMessage(type, context, message);
        return;
    }
    openingMessages << message;
    printLine(stderr, openingFailure());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void setApplicationIdentity(const char* version) {
    // The settings file names "Drommel" itself, so the application name does not move it.
    QCoreApplication::setOrganizationName(QStringLiteral("Drommel"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("drommel.net"));
    QCoreApplication::setApplicationName(QStringLiteral("drommel"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
}

namespace {

// The program ends at once with `status`.
StartRequest endWith(int status) {
    StartRequest r;
    r.play = false;
    r.status = status;
    return r;
}

} // namespace

StartRequest readCommandLine(int argc, char** argv) {
    StartRequest request;
    QStringList arguments;
    // --host takes its port only after "=", which Qt's parser cannot say: read apart.
    const QString hostWithPort = QStringLiteral("--host=");
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (i > 0 && a == QLatin1String("--host")) {
            request.host = true;
        } else if (i > 0 && a.startsWith(hostWithPort)) {
            bool ok = false;
            const uint port = a.mid(hostWithPort.size()).toUInt(&ok);
            if (!ok || port == 0 || port > 65535) {
                printLine(stderr, QStringLiteral("drommel: --host wants a port from 1 to 65535. "
                                                 "Try 'drommel --help'."));
                return endWith(1);
            }
            request.host = true;
            request.hostPort = static_cast<std::uint16_t>(port);
        } else {
            arguments << a;
        }
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromStdString(ui::translated(QT_TRANSLATE_NOOP(
        "Drommel", "Drommel (Дроммели): a duel of two cannons on one screen, for two players at "
                   "one keyboard or one player against the computer."))));
    // Qt's options are spelled with one dash and a whole word (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Only for the help text: read above.
    parser.addOption(QCommandLineOption(
        QStringLiteral("host"),
        QStringLiteral("Host a network battle and wait for the friend (--host=PORT: on another "
                       "UDP port than the default 27960).")));
    const QCommandLineOption join(
        QStringLiteral("join"),
        QStringLiteral("Join the network battle hosted at ADDRESS (a name or an IPv4 address, "
                       "with :PORT unless it is 27960)."),
        QStringLiteral("ADDRESS[:PORT]"));
    parser.addOption(join);
    for (const QtOption& o : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(o.name));
        if (o.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QString tryHelp = QStringLiteral(" Try 'drommel --help'.");
    if (!parser.parse(arguments)) {
        printLine(stderr, QStringLiteral("drommel: ") + parser.errorText() + tryHelp);
        return endWith(1);
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Parsed before the application object exists, so the parser cannot name the program.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("drommel"));
        if (parser.isSet(QStringLiteral("help-all"))) {
            text += QStringLiteral("\nQt's own options are accepted too:\n");
            QString line = QStringLiteral(" ");
            for (const QtOption& o : kQtOptions) {
                const QString item = QStringLiteral(" -%1%2").arg(
                    QString::fromLatin1(o.name),
                    o.takesValue ? QStringLiteral(" <value>") : QString());
                if (line.size() + item.size() > 78) {
                    text += line + QLatin1Char('\n');
                    line = QStringLiteral(" ");
                }
                line += item;
            }
            text += line + QLatin1Char('\n');
        }
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return endWith(0);
    }
    if (parser.isSet(version)) {
        printLine(stdout, QStringLiteral("drommel ") + QCoreApplication::applicationVersion());
        return endWith(0);
    }
    if (!parser.positionalArguments().isEmpty()) {
        printLine(stderr, QStringLiteral("drommel: unexpected argument '%1'.")
                                  .arg(parser.positionalArguments().constFirst()) +
                              tryHelp);
        return endWith(1);
    }
    request.platformGiven = parser.isSet(QStringLiteral("platform"));
    if (parser.isSet(join)) {
        request.join = parser.value(join).toStdString();
        if (request.host) {
            printLine(stderr, QStringLiteral("drommel: --host and --join together.") + tryHelp);
            return endWith(1);
        }
    }
    return request;
}

bool displayNamed(const StartRequest& request) {
    if (request.platformGiven || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    std::fprintf(stderr, "drommel: no display to show the game on (neither DISPLAY nor "
                         "WAYLAND_DISPLAY is set); start it from a desktop session.\n");
    return false;
}

void beginOpeningDisplay() {
    previousHandler = qInstallMessageHandler(endOnFatal);
    // Qt's own event loop instead of GLib's: the game uses nothing of GLib's, whose loop costs
    // a little at every timer and key of a battle (a sixth of its processor time with both
    // fire keys held). A QT_NO_GLIB of the player's own is left as it is.
    noGlibSetHere = !qEnvironmentVariableIsSet("QT_NO_GLIB");
    if (noGlibSetHere)
        qputenv("QT_NO_GLIB", "1");
}

void endOpeningDisplay() {
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    for (const QString& message : std::as_const(openingMessages))
        printLine(stderr, message);
    openingMessages.clear();
    if (noGlibSetHere)
        qunsetenv("QT_NO_GLIB");
    noGlibSetHere = false;
}

void setApplicationIcon(const Picture& icon) {
    const QImage image = imageOf(icon);
    if (!image.isNull())
        QGuiApplication::setWindowIcon(plainIcon(image));
}

} // namespace ui
