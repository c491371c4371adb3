#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace zenta {

// One option a subcommand accepts, named without its leading "--".
struct CliOption
{
    QString name;
    bool takesValue = true;
};

// The arguments that follow a subcommand: options in any order, each either
// "--name value" or "--name=value", and plain (positional) arguments.
//
// QCommandLineParser is not used because it takes "-3.5" after "--zone" for an
// option cluster. Here an option that takes a value always takes the next
// argument, so negative numbers need no "=". Only an argument that itself
// starts with "--" is not taken as a value: "--zone --lat 5" reports the
// missing zone instead of silently reading "--lat" as the zone.
class CliArgs
{
public:
    // Returns false and keeps a German error text on the first problem.
    bool parse(const QStringList &arguments, const QList<CliOption> &known);

    QString error() const { return m_error; }
    bool has(const QString &name) const { return m_values.contains(name); }
    // The value given last wins when an option is repeated.
    QString value(const QString &name) const { return m_values.value(name); }
    QStringList positional() const { return m_positional; }

private:
    QHash<QString, QString> m_values;
    QStringList m_positional;
    QString m_error;
};

} // namespace zenta
