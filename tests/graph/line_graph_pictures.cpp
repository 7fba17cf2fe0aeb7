// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the line graph of a solved 100-row grid as PNG pictures, one for each content item
// with every statistics line on, at 100 % and at twice the scale, the styles on one item, and
// that item printed small and large into PDF files:
//
//   line_graph_pictures OUTPUT-FOLDER
//   line_graph_pictures --show ITEM     (the graph of content item ITEM, 1 to 16, in a window)
//
// For looking at the graph as a user sees it; not run by the tests.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>

#include <cstdio>

#include "graph/line_graph_view.h"
#include "tests/graph/solved_grid.h"

using namespace kaldrix::graph;

namespace {

bool Write(const QDir& folder, const QString& name, const LineGraphData& data, qreal ratio) {
    QFile file(folder.filePath(name));
    const QByteArray bytes = LineGraphFile(data, GraphFileFormat::Png, QSize(760, 420), ratio);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool show = argc == 3 && QLatin1String(argv[1]) == QLatin1String("--show");
    if (argc != 2 && !show) {
        std::fprintf(stderr, "usage: line_graph_pictures OUTPUT-FOLDER | --show ITEM\n");
        return 2;
    }
    testing::TestGraphHost host;
    testing::FillSolvedGrid(host, 100);
    host.pressureCaption = QStringLiteral("Barometric pressure 101325 Pa (sea level)");
    LineGraphModel model(host);
    model.SetTitleText(QStringLiteral("Sea level, 60 to 105 F, 10 to 100 % RH"));
    model.ChooseStatistics(StatisticsItemCount - 1);  // "All"
    if (show) {
        LineGraphView view(model);
        model.ChooseContent(QString::fromLocal8Bit(argv[2]).toInt());
        view.resize(760, 420);
        view.show();
        return app.exec();
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (int item = 1; item < ContentItemCount; ++item) {
        model.ChooseContent(item);
        const QString name = QStringLiteral("item%1").arg(item, 2, 10, QLatin1Char('0'));
        ok = Write(folder, name + QStringLiteral(".png"), model.Data(), 1) && ok;
        ok = Write(folder, name + QStringLiteral("-2x.png"), model.Data(), 2) && ok;
    }
    model.ChooseContent(ContentAtOpening);
    const std::pair<GraphBackground, const char*> styles[] = {{GraphBackground::Grey, "grey"},
                                                              {GraphBackground::Red, "red"},
                                                              {GraphBackground::White, "white"}};
    for (const auto& [background, name] : styles) {
        model.ChooseBackground(background);
        ok = Write(folder, QStringLiteral("style-%1.png").arg(QLatin1String(name)), model.Data(),
                   1) &&
             ok;
    }
    model.ClickBlackLinesOnly();
    ok = Write(folder, QStringLiteral("style-black-lines.png"), model.Data(), 1) && ok;

    // "Print Graph" small and large, each into a PDF file.
    for (const auto& [size, name] : {std::pair{GraphPrintSize::Small, "print-small.pdf"},
                                     std::pair{GraphPrintSize::Large, "print-large.pdf"}}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QLatin1String(name)));
        ok = PrintLineGraph(printer, model.Data(), size) && ok;
    }
    return ok ? 0 : 1;
}
