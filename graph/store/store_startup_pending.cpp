#include "graph/store/store_startup.h"

// The function store is still to come; start-up calls these already.
void read_store_list(const std::string&) {}
void scan_records(const std::string&) {}
void enable_store_menus(short) {}
