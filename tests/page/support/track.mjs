// Sample tracks for the page tests.

// A winding road of n points in the hills of central Sardinia, about 20 m apart; every 15th point and
// both ends are waypoints.
export function windingTrack(n = 121, { waypointEvery = 15 } = {}) {
  const points = [];
  let lat = 40.05;
  let lon = 9.1;
  for (let i = 0; i < n; i++) {
    const heading = 0.9 * Math.sin(i / 9) + 0.4 * Math.sin(i / 3.7);
    lat += 0.00018 * Math.cos(heading);
    lon += 0.00024 * Math.sin(heading + 0.7);
    points.push({ lat, lon, flag: i === 0 || i === n - 1 || i % waypointEvery === 0 });
  }
  return points;
}

// A long stage: n points on a wide loop, for load timing.
export function longTrack(n) {
  const points = new Array(n);
  for (let i = 0; i < n; i++) {
    const a = (2 * Math.PI * i) / n;
    points[i] = { lat: 39.9 + 0.35 * Math.sin(a) + 0.01 * Math.sin(a * 40), lon: 9.0 + 0.5 * Math.cos(a), flag: i % 250 === 0 };
  }
  return points;
}
