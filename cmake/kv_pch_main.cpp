// Owns the precompiled header of the test programs; never run.
int main() { return 0; }
