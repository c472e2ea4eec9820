// Times reading question documents of 10,000 questions as .txt, .docx, .xlsx and .pdf: the
// library alone extracting the text (in this process), the reader process the program runs,
// and the recognition of the text, and sets the recognition against the extraction. Run:
// ninja -C <build> lunvexa_document_bench && <build>/bench/lunvexa_document_bench

#include "BenchSupport.h"
#include "QuestionDocuments.h"

#include "documents/DocumentExtraction.h"
#include "documents/DocumentReader.h"
#include "documents/QuestionRecognition.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>

using namespace lunvexa;

namespace {

constexpr int questionCount = 10'000;

struct Figures
{
    double extractionMs = 0;
    double readerMs = 0;
    double recognitionMs = 0;
    size_t questions = 0;
    long long characters = 0;
};

Figures measure(const QString& path)
{
    Figures figures;
    DocumentText text;
    figures.extractionMs = medianMs([&] { text = extractDocumentText(path); });
    figures.characters = text.text.size();
    const DocumentReader reader(QStringLiteral(LUNVEXA_DOCUMENT_READER));
    const std::atomic<bool> notCancelled = false;
    figures.readerMs = medianMs([&] { reader.read(path, {}, notCancelled); });
    figures.recognitionMs = medianMs([&] { figures.questions = recogniseQuestions(text.text).size(); });
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    // The PDF is written through Qt's PDF writer, which needs fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;

    std::printf("Documents of %d questions, median of %d runs\n\n", questionCount, repetitions);
    std::printf("| Format | Characters | Library extracts the text | The reader process | Recognition | "
                "Recognition / extraction | Read and recognised | Target |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const char* extension : {"txt", "docx", "xlsx", "pdf"}) {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("questions.") + QLatin1String(extension));
        if (!writeQuestionDocument(path, questionCount)) {
            std::printf("| .%s | could not be written |\n", extension);
            continue;
        }
        const Figures figures = measure(path);
        const double ratio = figures.recognitionMs / figures.extractionMs;
        const double total = figures.readerMs + figures.recognitionMs;
        // Text and Word documents are the common case: read and recognised within a second.
        const bool withinASecond
            = QLatin1String(extension) == QLatin1String("txt") || QLatin1String(extension) == QLatin1String("docx");
        std::printf("| .%s | %lld | %.1f ms | %.1f ms | %.1f ms (%zu questions) | %.2f | %.0f ms | "
                    "<= 3 x extraction: %s%s%s |\n",
            extension, figures.characters, figures.extractionMs, figures.readerMs, figures.recognitionMs,
            figures.questions, ratio, total, verdict(ratio <= 3), withinASecond ? "; < 1 s: " : "",
            withinASecond ? verdict(total < 1000) : "");
    }
    return 0;
}
