#pragma once

namespace marvane {

class MainWindow;

// Tells the map page the window's language each time the page has loaded (the page forgets it
// with every load), so its own texts, such as the offline notice, read in that language.
void send_language_on_page_load(MainWindow& w);

} // namespace marvane
