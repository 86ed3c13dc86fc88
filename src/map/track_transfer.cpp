#include "map/track_transfer.h"

#include <QBuffer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>

#include <utility>

namespace marvane {

// The profile outlives the page: it must not keep a handler that is gone.
TrackTransfer::~TrackTransfer() {
    if (_profile)
        _profile->removeUrlSchemeHandler(this);
}

bool TrackTransfer::install(QWebEngineProfile* profile) {
    if (profile->urlSchemeHandler(kPageDataScheme))
        return false;
    _profile = profile;
    profile->installUrlSchemeHandler(kPageDataScheme, this);
    return true;
}

QUrl TrackTransfer::address(int serial) {
    QUrl url;
    url.setScheme(QString::fromLatin1(kPageDataScheme));
    url.setHost(QStringLiteral("track"));
    url.setPath(QStringLiteral("/%1").arg(serial));
    return url;
}

QUrl TrackTransfer::offer(QByteArray coordinates) {
    _coordinates = std::move(coordinates);
    return address(++_serial);
}

void TrackTransfer::requestStarted(QWebEngineUrlRequestJob* job) {
    if (!_coordinates || job->requestUrl() != address(_serial)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The bytes go with the request, which deletes them once the page has them.
    auto* bytes = new QBuffer(job);
    bytes->setData(*std::exchange(_coordinates, std::nullopt));
    bytes->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("application/octet-stream"), bytes);
}

} // namespace marvane
