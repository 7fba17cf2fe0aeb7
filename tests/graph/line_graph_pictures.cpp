// Writes the line graph of a solved 100-row grid as PNG pictures, one for each content item
// with every statistics line on, at 100 % and at twice the scale, and the styles on one item:
//
//   line_graph_pictures OUTPUT-FOLDER
//
// For looking at the graph as a user sees it; not run by the tests.

#include <QApplication>
#include <QDir>
#include <QFile>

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
    if (argc != 2) {
        std::fprintf(stderr, "usage: line_graph_pictures OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    testing::TestGraphHost host;
    testing::FillSolvedGrid(host, 100);
    LineGraphModel model(host);
    model.SetTitleText(QStringLiteral("Sea level, 60 to 105 F, 10 to 100 % RH"));
    model.ChooseStatistics(StatisticsItemCount - 1);  // "All"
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
    return ok ? 0 : 1;
}
