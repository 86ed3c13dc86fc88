/*
 * Writes a small KML document for one map position straight into a byte array through a streaming
 * XML writer. The camera view and the placemark use the same two coordinate texts, so both name
 * exactly the same place.
 */
#include "map/cursor_kml.h"

#include <QXmlStreamWriter>

namespace marvane {

QByteArray cursor_kml(const LngLat& p) {
    const QString lng = shortest_decimal(p.lng);
    const QString lat = shortest_decimal(p.lat);
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"));
    // Elements nest by call order: each start stays open until its own writeEndElement.
    xml.writeStartElement(QStringLiteral("kml"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.opengis.net/kml/2.2"));
    xml.writeStartElement(QStringLiteral("Document"));
    xml.writeTextElement(QStringLiteral("name"), QStringLiteral("RB Cursor"));
    xml.writeStartElement(QStringLiteral("LookAt"));
    xml.writeTextElement(QStringLiteral("longitude"), lng);
    xml.writeTextElement(QStringLiteral("latitude"), lat);
    // The KML 2.2 schema orders these heading, tilt, range.
    xml.writeTextElement(QStringLiteral("heading"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("tilt"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("range"), QStringLiteral("2000"));
    // Closes LookAt, making Placemark its sibling inside Document.
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("Placemark"));
    xml.writeTextElement(QStringLiteral("name"), QStringLiteral("Cursor"));
    xml.writeStartElement(QStringLiteral("Point"));
    // KML puts longitude first, then latitude and altitude: longitude 9.5 and latitude 45.25 give
    // "9.5,45.25,0".
    xml.writeTextElement(QStringLiteral("coordinates"), lng + QLatin1Char(',') + lat + QStringLiteral(",0"));
    // The four ends close Point, Placemark, Document and kml, in that order.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace marvane
