// The pages that show a question's texts, with formulas in the formula web view against the same
// pages in rich text, each timed to its final height, every one built in the one window the
// screens stay in (so that each side pays for the same window):
//   - the test screen's question page: a question of five fragments; its first formula question
//     in a view made when the paper arrived, in a new view, the next one in the view kept, and
//     (for comparison) each fragment in a view of its own;
//   - the full solution: moving to the next page, and the first page of a newly opened screen
//     whose view was made ready while the answers were read.
// Prints the ratios and the web views each page makes. Needs a display (Xvfb) for the browser
// engine.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "app/models/test_paper/question_details.h"
#include "app/models/test_paper/test_question_solution.h"
#include "app/screens/test_result/show_solution.h"
#include "app/screens/test_screen/question_page_view.h"
#include "app/ui/question/ready_formula_view.h"
#include "app/ui/question/test_html_loader.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "bench/support/app_bench.h"
#include "bench/support/ratio_reporter.h"

namespace {

int pageSerial = 0;
std::map<std::string, double> viewsPerPage;

// The five fragments of a page: a question and four options. Each page's texts are new, so no
// height comes from the cache of an earlier page.
QStringList fragments(bool formulas) {
    const QString n = QString::number(++pageSerial);
    if (!formulas)
        return {u"<p>Page "_qs + n + u": what is the area of a circle of radius r?</p>"_qs,
                u"pi r squared"_qs, u"2 pi r"_qs, u"pi d"_qs, u"r squared"_qs};
    return {u"<p>Page "_qs + n + u": what is $$\\int_0^r 2\\pi t\\,dt$$?</p>"_qs, u"\\(\\pi r^2\\)"_qs,
            u"\\(2\\pi r\\)"_qs, u"\\(\\pi d\\)"_qs, u"\\(r^{2}\\)"_qs};
}

template <typename Done>
void spinUntil(Done done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
}

// Waits until no formula view of the page still waits for its height.
void settle(const std::vector<app::TestHtmlLoader*>& loaders) {
    spinUntil([&] {
        for (auto* loader : loaders)
            if (!loader->isLoaded()) return false;
        return true;
    });
}

app::QuestionDetails questionOf(const QStringList& texts) {
    app::QuestionDetails question;
    question.question = texts.front().toStdString();
    for (qsizetype k = 1; k < texts.size(); ++k) {
        app::Option option;
        option.option = texts[k].toStdString();
        option.optionNumber = k;
        question.options.push_back(std::make_shared<const app::Option>(option));
    }
    return question;
}

// The screens' window, which stays while their pages come and go.
QWidget& screen() {
    static QWidget* window = [] {
        auto* made = new QWidget;
        made->resize(390, 844);
        made->show();
        return made;
    }();
    return *window;
}

QWidget* newPage() {
    auto* page = new QWidget(&screen());
    new QVBoxLayout(page);
    page->setGeometry(0, 0, 390, 844);
    return page;
}

// Counts the views made while it lives, as the views of the page it measures.
class ViewCount {
public:
    explicit ViewCount(const char* name) : m_name(name), m_before(app::TestHtmlLoader::viewsCreated()) {}
    ~ViewCount() { viewsPerPage[m_name] = app::TestHtmlLoader::viewsCreated() - m_before; }

private:
    const char* m_name;
    int m_before;
};

// --- The question page -----------------------------------------------------------------------

// A question page in rich text: the anchor.
void BM_PlainPage(benchmark::State& state) {
    for (auto _ : state) {
        QWidget* page = newPage();
        for (const QString& html : fragments(false))
            page->layout()->addWidget(new app::TestHtmlWidgetSelector({html}, page));
        page->show();
        settle({});
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
}

// A formula view made ready, its page loaded, outside the timed part.
void prepareReadyView() {
    app::ReadyFormulaView::prepare(&screen());
    spinUntil([] { return app::ReadyFormulaView::waiting()->isPageReady(); });
}

// The page's fragments in one formula view: new, or `ready` (made when the paper arrived).
void formulaPage(benchmark::State& state, bool formulas, bool ready, const char* name) {
    for (auto _ : state) {
        state.PauseTiming();
        if (ready) prepareReadyView();
        state.ResumeTiming();
        app::TestHtmlLoader* view = nullptr;
        {
            ViewCount count(name);
            QWidget* page = newPage();
            const QString html =
                app::QuestionPageView::formulaPageHtml(questionOf(fragments(formulas)), false, true);
            view = ready ? app::ReadyFormulaView::take(html, page)
                         : new app::TestHtmlLoader(html, u"transparent"_qs, page);
            page->layout()->addWidget(view);
            page->show();
            view->show();
            settle({view});
        }
        state.PauseTiming();
        delete view->parentWidget();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_FirstFormulaQuestionInANewView(benchmark::State& state) {
    formulaPage(state, true, false, "new view");
}

void BM_FirstFormulaQuestionInAReadyView(benchmark::State& state) {
    formulaPage(state, true, true, "ready view");
}

void BM_WebViewSwitchedOnPlainPage(benchmark::State& state) {
    formulaPage(state, false, false, "switched on");
}

// Moving to the next question: a new page in the same window, holding the view kept from the
// question before with its content replaced.
void BM_FormulaNextQuestion(benchmark::State& state) {
    static app::TestHtmlLoader* kept = new app::TestHtmlLoader(QString(), u"transparent"_qs, &screen());
    kept->hide();
    spinUntil([] { return kept->isPageReady(); });
    for (auto _ : state) {
        ViewCount count("next");
        QWidget* page = newPage();
        kept->setParent(page);
        kept->setHtml(app::QuestionPageView::formulaPageHtml(questionOf(fragments(true)), false, true));
        page->layout()->addWidget(kept);
        page->show();
        kept->show();
        settle({kept});
        state.PauseTiming();
        kept->hide();
        kept->setParent(&screen());
        delete page;
        state.ResumeTiming();
    }
}

// For comparison: each fragment in a view of its own.
void BM_FormulaFragmentsApart(benchmark::State& state) {
    for (auto _ : state) {
        QWidget* page = nullptr;
        {
            ViewCount count("apart");
            page = newPage();
            std::vector<app::TestHtmlLoader*> loaders;
            for (const QString& html : fragments(true)) {
                auto* part = new app::TestHtmlWidgetSelector({html}, page);
                page->layout()->addWidget(part);
                if (part->usesWebView()) loaders.push_back(part->loader());
            }
            page->show();
            settle(loaders);
        }
        state.PauseTiming();
        delete page;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// --- The full solution -----------------------------------------------------------------------

constexpr int kSolutionPages = 12;

app::SolutionSet solutionsOf(const app::TestAnswerSection::Questions& questions, bool formulas) {
    auto rows = std::make_shared<std::vector<app::TestQuestionSolution>>();
    for (const auto& question : questions) {
        app::TestQuestionSolution row;
        row.id = question->questionId;
        row.solutionHeading = "Solution";
        row.solutionText = formulas ? "<p>Integrate: $$\\int_0^r 2\\pi t\\,dt = \\pi r^2$$</p>"
                                    : "<p>The area is pi times the radius squared.</p>";
        rows->push_back(row);
    }
    return {rows, "511", "77"};
}

app::TestAnswerSection::Questions solutionQuestions(bool formulas) {
    app::TestAnswerSection::Questions questions;
    for (int n = 1; n <= kSolutionPages; ++n) {
        app::QuestionDetails question = questionOf(fragments(formulas));
        question.questionId = "q" + std::to_string(pageSerial);
        question.questionNumber = n;
        question.answer = "1";
        questions.push_back(std::make_shared<const app::QuestionDetails>(std::move(question)));
    }
    return questions;
}

// The page shown has its final height: its formula view's, if it has one.
void settleSolution(app::ShowSolution& solution) {
    app::TestHtmlLoader* view = solution.formulaView();
    if (view && view->parentWidget() && view->parentWidget()->isVisible())
        settle({view});
    else
        settle({});
}

app::ShowSolution* openSolution(bool formulas) {
    const auto questions = solutionQuestions(formulas);
    auto* solution = new app::ShowSolution(questions, 0, app::AnswerSummaryType::correct,
                                           solutionsOf(questions, formulas), &screen());
    solution->setGeometry(0, 0, 390, 844);
    solution->show();
    return solution;
}

// "Next" through the pages of one screen.
void solutionPages(benchmark::State& state, bool formulas, const char* name) {
    app::ShowSolution* solution = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        if (!solution || solution->currentIndex() + 1 >= solution->pageCount()) {
            delete solution;
            solution = openSolution(formulas);
            settleSolution(*solution);
        }
        state.ResumeTiming();
        ViewCount count(name);
        solution->nextButton()->click();
        settleSolution(*solution);
    }
    delete solution;
    QApplication::processEvents();
}

void BM_SolutionNextPagePlain(benchmark::State& state) { solutionPages(state, false, "solution next plain"); }
void BM_SolutionNextPageFormulas(benchmark::State& state) { solutionPages(state, true, "solution next"); }

// A screen opened on its first page, with formulas in a view made ready before (while the
// answers that lead to it were read).
void firstSolutionPage(benchmark::State& state, bool formulas, const char* name) {
    for (auto _ : state) {
        state.PauseTiming();
        if (formulas) prepareReadyView();
        state.ResumeTiming();
        app::ShowSolution* solution = nullptr;
        {
            ViewCount count(name);
            solution = openSolution(formulas);
            settleSolution(*solution);
        }
        state.PauseTiming();
        delete solution;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_FirstSolutionPagePlain(benchmark::State& state) {
    firstSolutionPage(state, false, "solution first plain");
}
void BM_FirstSolutionPageFormulas(benchmark::State& state) {
    firstSolutionPage(state, true, "solution first");
}

BENCHMARK(BM_PlainPage)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFormulaQuestionInAReadyView)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFormulaQuestionInANewView)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebViewSwitchedOnPlainPage)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormulaNextQuestion)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormulaFragmentsApart)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolutionNextPagePlain)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolutionNextPageFormulas)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSolutionPagePlain)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSolutionPageFormulas)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The browser engine needs a display: Xvfb's, as scripts/xvfb-env starts it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    bench_support::allowBrowserEngineAsRoot();
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) qputenv("QT_LOGGING_RULES", "velmora.*=false");
    QTemporaryDir dir;
    qputenv("XDG_CACHE_HOME", dir.path().toUtf8());
    QApplication app(argc, argv);
    bench_support::startFlavorAndStore(dir);
    // A first page starts the browser engine outside the timed runs.
    {
        auto* warmUp = new app::TestHtmlLoader(
            app::QuestionPageView::formulaPageHtml(questionOf(fragments(true)), false, true),
            u"transparent"_qs, newPage());
        warmUp->parentWidget()->show();
        settle({warmUp});
        delete warmUp->parentWidget();
    }

    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto ms = [&](const char* name, int iterations) {
        return reporter.nsPerIteration[std::string(name) + "/iterations:" + std::to_string(iterations)];
    };
    const double plain = ms("BM_PlainPage", 20);
    const auto line = [&](const char* what, double subject, double anchor, const char* views) {
        if (subject > 0 && anchor > 0)
            std::printf("%s: %.1f (%.1f ms vs %.1f ms; web views made per page: %.0f)\n", what,
                        subject / anchor, subject, anchor, viewsPerPage[views]);
    };
    std::printf("time to final height, ratio to the same page in rich text:\n");
    line("  question page, first formula question in the view made when the paper arrived",
         ms("BM_FirstFormulaQuestionInAReadyView", 10), plain, "ready view");
    line("  question page, first formula question in a new view", ms("BM_FirstFormulaQuestionInANewView", 10),
         plain, "new view");
    line("  question page, web view switched on, a page without formulas in a new view",
         ms("BM_WebViewSwitchedOnPlainPage", 10), plain, "switched on");
    line("  question page, next formula question in the kept view", ms("BM_FormulaNextQuestion", 20), plain,
         "next");
    line("  question page, each formula fragment in a view of its own", ms("BM_FormulaFragmentsApart", 10),
         plain, "apart");
    line("  full solution, next page with formulas in the screen's one view",
         ms("BM_SolutionNextPageFormulas", 20), ms("BM_SolutionNextPagePlain", 20), "solution next");
    line("  full solution, first page with formulas in the view made ready",
         ms("BM_FirstSolutionPageFormulas", 10), ms("BM_FirstSolutionPagePlain", 10), "solution first");
    return 0;
}
