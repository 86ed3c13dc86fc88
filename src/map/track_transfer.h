#pragma once

#include <QByteArray>
#include <QPointer>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

#include <optional>

class QWebEngineProfile;
class QWebEngineUrlRequestJob;

namespace marvane {

// The scheme through which the map page reads the track's coordinates: "marvane-data://track/<serial>".
inline constexpr char kPageDataScheme[] = "marvane-data";

// Hands the map page the coordinates of the track sent last as bytes, read with one request, where a
// script would carry them as text as long as the track (which the page must parse and then keeps as
// garbage for a while: some 70 MB for a million points). Each offer has its own address and is read
// once; a request for an earlier offer, or a second one, fails.
class TrackTransfer final : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    explicit TrackTransfer(QObject* parent) : QWebEngineUrlSchemeHandler(parent) {}
    ~TrackTransfer() override;

    // Serves the scheme to the pages of profile until this handler goes. False when another handler
    // serves it there already.
    bool install(QWebEngineProfile* profile);
    // The address of coordinates; the offer made before is withdrawn.
    QUrl offer(QByteArray coordinates);
    int serial() const { return _serial; }
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    static QUrl address(int serial);

    QPointer<QWebEngineProfile> _profile;
    std::optional<QByteArray> _coordinates; // none once read
    int _serial = 0;
};

} // namespace marvane
