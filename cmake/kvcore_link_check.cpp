// Links against the core alone: fails to build if the core needs Qt.
int main() { return 0; }
