#include "valfit.h"

int main(int argc, char **argv) { return closeout(valfit(argc, argv)); }
