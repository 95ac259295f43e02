#include "moodle_quiz.h"

#include <QXmlStreamWriter>

namespace strahlen {

namespace {

QString html(const QString& text) {
    return text.toHtmlEscaped();
}

// A sub-question's answers in the embedded-answers syntax:
// {1:NUMERICAL:%100%47.3:0.05#richtig~%50%47:0.5#zu ungenau}
QString numerical(const QuizQuestion::Blank& blank) {
    QString s = QStringLiteral("{1:NUMERICAL:");
    for (std::size_t i = 0; i < blank.answers.size(); ++i) {
        const QuizAnswer& a = blank.answers[i];
        if (i > 0)
            s += QLatin1Char('~');
        s += QLatin1Char('%') + QString::number(a.percent) + QLatin1Char('%') +
             quizNumber(a.value) + QLatin1Char(':') + quizNumber(a.tolerance) + QLatin1Char('#') +
             QString::fromUtf8(verdictWord(a.verdict));
    }
    return s + QLatin1Char('}');
}

QString questionText(const QuizQuestion& q) {
    QString s = QStringLiteral("<p><img src=\"@@PLUGINFILE@@/%1\" alt=\"%2\" width=\"%3\" "
                               "height=\"%4\"></p>\n<p>%5</p>\n")
                    .arg(html(q.imageName), html(q.altText))
                    .arg(q.imageWidth)
                    .arg(q.imageHeight)
                    .arg(html(q.instruction));
    for (const QuizQuestion::Blank& b : q.blanks)
        s += QStringLiteral("<p>%1 = %2</p>\n").arg(QLatin1Char(b.letter)).arg(numerical(b));
    return s;
}

QString feedback(const QStringList& steps) {
    QString s = QStringLiteral("<p>Lösungsweg:</p>\n<ol>\n");
    for (const QString& step : steps)
        s += QStringLiteral("<li>%1</li>\n").arg(html(step));
    return s + QStringLiteral("</ol>\n");
}

void textElement(QXmlStreamWriter& xml, const QString& name, const QString& text) {
    xml.writeStartElement(name);
    xml.writeTextElement(QStringLiteral("text"), text);
    xml.writeEndElement();
}

void htmlElement(QXmlStreamWriter& xml, const QString& name, const QString& text) {
    xml.writeStartElement(name);
    xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeCDATA(text);
    xml.writeEndElement();
}

} // namespace

QString quizNumber(const Extended& v) {
    QString s = QString::number(static_cast<double>(v), 'f', 10);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

bool writeMoodleQuiz(QIODevice& out, const QString& category,
                     const std::vector<QuizQuestion>& questions) {
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));

    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
    textElement(xml, QStringLiteral("category"), QStringLiteral("$course$/") + category);
    htmlElement(xml, QStringLiteral("info"), QString());
    xml.writeEndElement(); // info
    xml.writeEndElement(); // question

    for (const QuizQuestion& q : questions) {
        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("cloze"));
        textElement(xml, QStringLiteral("name"), q.name);
        htmlElement(xml, QStringLiteral("questiontext"), questionText(q));
        xml.writeStartElement(QStringLiteral("file"));
        xml.writeAttribute(QStringLiteral("name"), q.imageName);
        xml.writeAttribute(QStringLiteral("path"), QStringLiteral("/"));
        xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
        xml.writeCharacters(QString::fromLatin1(q.png.toBase64()));
        xml.writeEndElement(); // file
        xml.writeEndElement(); // questiontext
        htmlElement(xml, QStringLiteral("generalfeedback"), feedback(q.steps));
        xml.writeEndElement(); // generalfeedback
        xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
        xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("idnumber"), q.idNumber);
        xml.writeEndElement(); // question
    }
    xml.writeEndElement(); // quiz
    xml.writeEndDocument();
    return !xml.hasError();
}

} // namespace strahlen
