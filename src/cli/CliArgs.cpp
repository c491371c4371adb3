#include "CliArgs.h"

#include <QCoreApplication>

namespace zenta {

namespace {

const CliOption *findOption(const QList<CliOption> &known, const QString &name)
{
    for (const CliOption &option : known) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CliArgs)
};

} // namespace

bool CliArgs::parse(const QStringList &arguments, const QList<CliOption> &known)
{
    m_values.clear();
    m_positional.clear();
    m_error.clear();

    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("--")) {
            // Everything after a bare "--" is plain, e.g. a file name starting with "--".
            m_positional += arguments.mid(i + 1);
            break;
        }
        if (!arg.startsWith(QLatin1String("--"))) {
            // A single "-" prefix is a number or a typo, never an option.
            m_positional.append(arg);
            continue;
        }
        QString name = arg.mid(2);
        QString value;
        bool attached = false;
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            value = name.mid(eq + 1);
            name.truncate(eq);
            attached = true;
        }
        const CliOption *option = findOption(known, name);
        if (!option) {
            m_error = Text::tr("Unbekannte Option: --%1").arg(name);
            return false;
        }
        if (!option->takesValue) {
            if (attached) {
                m_error = Text::tr("Die Option --%1 erwartet keinen Wert").arg(name);
                return false;
            }
            m_values.insert(name, QString());
            continue;
        }
        if (!attached) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).startsWith(QLatin1String("--"))) {
                m_error = Text::tr("Für die Option --%1 fehlt der Wert").arg(name);
                return false;
            }
            value = arguments.at(++i);
        }
        m_values.insert(name, value);
    }
    return true;
}

} // namespace zenta
