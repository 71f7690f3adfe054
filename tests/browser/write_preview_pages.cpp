// Writes the preview pages that the browser test loads, through the program's own F12: the
// window on the offscreen platform, each panel chosen, its inputs set, F12 pressed, and the
// page that the desktop is asked to open copied out.
//
// Usage: write_preview_pages OUTDIR INPUTS.json
// INPUTS.json: {"9": {"fields": {"Text6": "..."}, "entries": ["..."]}, ...}, the sample inputs
// per template. For every template OUTDIR gets NN-stored.html (the stored code), and for every
// composed one also NN-default.html (composed from the defaults) and, where INPUTS has an entry,
// NN-sample.html. OUTDIR/templates.json lists each template's title and what its record says
// of each browser engine.
#include "code_box.h"
#include "field_edit.h"
#include "fixed_random.h"
#include "main_window.h"
#include "qt_text.h"
#include "template_catalogue.h"
#include "template_texts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdio>

namespace {

class Opener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

const char* engineKey(catalogue::Engine engine)
{
    switch (engine) {
    case catalogue::Engine::Blink:
        return "Blink";
    case catalogue::Engine::Gecko:
        return "Gecko";
    case catalogue::Engine::WebKit:
        return "WebKit";
    }
    return "?";
}

const char* supportName(catalogue::Support support)
{
    switch (support) {
    case catalogue::Support::Works:
        return "Works";
    case catalogue::Support::QuirksModeOnly:
        return "QuirksModeOnly";
    case catalogue::Support::NothingVisible:
        return "NothingVisible";
    }
    return "?";
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: write_preview_pages OUTDIR INPUTS.json\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QFile inputsFile(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(QStringLiteral(".")) || !inputsFile.open(QIODevice::ReadOnly)) {
        std::fputs("write_preview_pages: cannot use the output folder or read the inputs\n", stderr);
        return 2;
    }
    const QJsonObject inputs = QJsonDocument::fromJson(inputsFile.readAll()).object();

    Opener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    // The image number that the window tests draw.
    testing_support::FixedRandom random(testing_support::kImageNumber);
    window::MainWindow form(&random);
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fputs("write_preview_pages: the window did not become active\n", stderr);
        return 1;
    }
    auto* list = form.findChild<QListWidget*>(QStringLiteral("List1"));

    int failures = 0;
    // F12 as the user presses it, then the page copied out under its variant's name.
    const auto preview = [&](int n, const char* variant) {
        opener.opened.clear();
        QTest::keyClick(list, Qt::Key_F12);
        const QString target = out.filePath(QStringLiteral("%1-%2.html").arg(n, 2, 10, QLatin1Char('0')).arg(variant));
        QFile::remove(target);
        if (opener.opened.size() != 1 || !opener.opened[0].isLocalFile() ||
            !QFile::copy(opener.opened[0].toLocalFile(), target)) {
            std::fprintf(stderr, "write_preview_pages: no page for template %d (%s)\n", n, variant);
            ++failures;
        }
    };

    QJsonObject manifest;
    for (const catalogue::SnippetTemplate& snippet : catalogue::TemplateCatalogue::instance()) {
        const int n = snippet.number;
        list->setCurrentRow(n);
        list->setFocus();
        preview(n, "stored");

        QJsonObject support;
        for (const catalogue::Engine engine : catalogue::kEngines) {
            support.insert(engineKey(engine), supportName(snippet.browser.in(engine).support));
        }
        manifest.insert(
            QString::number(n),
            QJsonObject{
                {QStringLiteral("title"), QString::fromUtf8(snippet.title.data(), qsizetype(snippet.title.size()))},
                {QStringLiteral("kind"), snippet.kind == catalogue::Kind::Fixed ? "fixed" : "composed"},
                {QStringLiteral("support"), support}});
        if (snippet.kind == catalogue::Kind::Fixed) {
            continue;
        }
        // The defaults composed: a field typed into and set back, or an add that adds nothing.
        if (snippet.itemList) {
            form.findChild<QPushButton*>(testing_support::objectNameOf(snippet.itemList->add.name))->click();
        } else {
            auto* field =
                form.findChild<window::FieldEdit*>(testing_support::objectNameOf(snippet.fields.front().name));
            const QString text = field->text();
            field->setText(text + u'x');
            field->setText(text);
        }
        preview(n, "default");

        const QJsonObject sample = inputs.value(QString::number(n)).toObject();
        if (sample.isEmpty()) {
            continue;
        }
        if (snippet.itemList) {
            auto* entry =
                form.findChild<window::FieldEdit*>(testing_support::objectNameOf(snippet.itemList->entryName));
            auto* add = form.findChild<QPushButton*>(testing_support::objectNameOf(snippet.itemList->add.name));
            for (const QJsonValue value : sample.value(QStringLiteral("entries")).toArray()) {
                entry->setText(value.toString());
                add->click();
            }
        }
        const QJsonObject fields = sample.value(QStringLiteral("fields")).toObject();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            auto* field = form.findChild<window::FieldEdit*>(it.key());
            if (field == nullptr) {
                std::fprintf(stderr, "write_preview_pages: no field %s\n", qPrintable(it.key()));
                ++failures;
                continue;
            }
            field->setText(it.value().toString());
        }
        preview(n, "sample");
    }

    QFile manifestFile(out.filePath(QStringLiteral("templates.json")));
    if (!manifestFile.open(QIODevice::WriteOnly) || manifestFile.write(QJsonDocument(manifest).toJson()) < 0) {
        std::fputs("write_preview_pages: cannot write templates.json\n", stderr);
        ++failures;
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    return failures == 0 ? 0 : 1;
}

#include "write_preview_pages.moc"
