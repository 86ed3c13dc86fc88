// GPX import speed on generated device-like tracks (every trkpt with ele and time children), with
// a bare QXmlStreamReader pass over the same bytes as the reference, and the export for scale.
#include "gpx/gpx_export.h"
#include "gpx/gpx_import.h"
#include "gpx/gpx_track.h"

#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// Positions wrap so that any count stays within valid coordinates: latitude restarts at 45.0 every
// 100,000 points and longitude at 9.0 every 70,000. Point 70,000 therefore has latitude 45.7 and
// longitude 9.0 again.
QByteArray device_like_gpx(int points) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(points) * 120 + 512);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
           "  <trk>\n    <name>bench</name>\n    <trkseg>\n";
    // One formatted point takes 129 characters, so it fits with room to spare; 100,000 points make
    // about 12.9 MB.
    char line[256];
    for (int i = 0; i < points; ++i) {
        const double lat = 45.0 + (i % 100000) * 1e-5;
        const double lon = 9.0 + (i % 70000) * 1.3e-5;
        // The time advances one second per point, so point 3661 reads 01:01:01. The hour wraps at
        // 24 while the date stays, so times go back to midnight after 86,400 points.
        std::snprintf(line, sizeof line,
                      "      <trkpt lat=\"%.7f\" lon=\"%.7f\">\n        <ele>%.1f</ele>\n"
                      "        <time>2024-05-01T%02d:%02d:%02dZ</time>\n      </trkpt>\n",
                      lat, lon, 200.0 + (i % 500) * 0.1, (i / 3600) % 24, (i / 60) % 60, i % 60);
        out += line;
    }
    out += "    </trkseg>\n  </trk>\n</gpx>\n";
    return out;
}

// Call it after the timing loop, when the iteration count is final; bytes and points are those of
// a single iteration.
void report(benchmark::State& state, qsizetype bytes, double points) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    // kIsRate divides the total by the elapsed time: 100,000 points over 50 iterations in 2
    // seconds give 2.5 million points/s.
    state.counters["points/s"] =
        benchmark::Counter(points * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ReadGpx(benchmark::State& state) {
    const QByteArray bytes = device_like_gpx(static_cast<int>(state.range(0)));
    size_t points = 0;
    for (auto _ : state) {
        const marvane::GpxImport gpx = marvane::read_gpx(bytes);
        // Without this check, a parse that gave up early would show up as a very fast one.
        if (!gpx.ok())
            state.SkipWithError("sample did not parse");
        // The rate is based on the points actually read, not on the number asked for.
        points = gpx.points.size();
        benchmark::DoNotOptimize(gpx.points.data());
    }
    report(state, bytes.size(), static_cast<double>(points));
}

// The reference: the reading that QXmlStreamReader alone does (what read_gpx falls back on).
void BM_ReadGpxStreamReader(benchmark::State& state) {
    const QByteArray bytes = device_like_gpx(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const marvane::GpxImport gpx = marvane::read_gpx_with_stream_reader(bytes);
        benchmark::DoNotOptimize(gpx.points.data());
    }
    report(state, bytes.size(), static_cast<double>(state.range(0)));
}

// The floor of any QXmlStreamReader reading: tokenising the same bytes and doing nothing else.
void BM_TokenizeOnly(benchmark::State& state) {
    const QByteArray bytes = device_like_gpx(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The reader only moves forward, so each iteration needs a new one over the same bytes.
        QXmlStreamReader xml(bytes);
        int starts = 0;
        // atEnd() also becomes true after a parse error, so malformed input cannot keep the loop
        // running.
        while (!xml.atEnd())
            starts += xml.readNext() == QXmlStreamReader::StartElement ? 1 : 0;
        benchmark::DoNotOptimize(starts);
    }
    report(state, bytes.size(), static_cast<double>(state.range(0)));
}

// The floor of any reading, the peer in the same run: one memchr pass counting the tags.
void BM_MemchrTags(benchmark::State& state) {
    const QByteArray bytes = device_like_gpx(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int tags = 0;
        const char* p = bytes.constData();
        const char* end = p + bytes.size();
        // Stepping past each match keeps memchr from finding the same byte again, and the
        // remaining length shrinks with it. Closing tags and the XML declaration count too, since
        // only '<' is looked for.
        while ((p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)))) != nullptr) {
            ++tags;
            ++p;
        }
        benchmark::DoNotOptimize(tags);
    }
    report(state, bytes.size(), static_cast<double>(state.range(0)));
}

// Reading plus building the track database records, as a load does.
void BM_LoadTrack(benchmark::State& state) {
    const QByteArray bytes = device_like_gpx(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Parsing is part of the timed work, so the difference from BM_ReadGpx at the same size is
        // roughly the cost of the records.
        const marvane::TrackDb db = marvane::track_from_gpx(marvane::read_gpx(bytes).points);
        benchmark::DoNotOptimize(db.data());
    }
    report(state, bytes.size(), static_cast<double>(state.range(0)));
}

void BM_WriteGpx(benchmark::State& state) {
    // The track comes from an import done once, outside the timing.
    const marvane::TrackDb db = marvane::track_from_gpx(marvane::read_gpx(device_like_gpx(100000)).points);
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray text = marvane::gpx_document(db, QStringLiteral("bench"));
        // Throughput here refers to the text written, not to the GPX that was read in the setup.
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    report(state, size, static_cast<double>(db.size()));
}

} // namespace

BENCHMARK(BM_ReadGpx)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGpxStreamReader)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeOnly)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemchrTags)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTrack)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// There is no Arg because the body fixes the track at 100,000 points.
BENCHMARK(BM_WriteGpx)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
