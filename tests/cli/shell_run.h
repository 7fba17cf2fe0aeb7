// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real program through the shell, for redirections QProcess can not make (a closed stream,
// a file size limit, a memory limit, a file that is both input and output).

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace kaldrix::cli::testing {

struct ShellRun {
    int status = -1;
    QByteArray out, err;
};

// In the script $0 is the program and $1 the given path.
inline ShellRun Shell(const QString& script, const QByteArray& input = {}, const QString& path = {},
                      const QString& program = KALDRIX_CLI_PATH) {
    QProcess p;
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, program, path});
    EXPECT_TRUE(p.waitForStarted());
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

}  // namespace kaldrix::cli::testing
