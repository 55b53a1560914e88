/* Times two commands in alternating pairs of runs, standard output to
 * /dev/null, and prints each one's median wall time, their ratio, and each
 * one's median count of page faults.
 *   pairtime RUNS -- CMD1 ARGS... -- CMD2 ARGS...
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* Each sample is one fork, exec and wait: the parent reads the monotonic clock on both sides, so
   the microseconds returned include process creation and reaping. main discards the first samples,
   then stores the rest by run index and sorts each array to take its middle. */
static double once(char **argv, double *faults) {
  struct timespec a, b;
  clock_gettime(CLOCK_MONOTONIC, &a);
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open("/dev/null", O_WRONLY);
    dup2(fd, 1);
    /* execv does not search PATH, so each command must be given as a path. */
    execv(argv[0], argv);
    _exit(127);
  }
  int st;
  struct rusage ru;
  /* wait4 gives the usage of this child alone, so faults do not add up across runs. */
  wait4(pid, &st, 0, &ru);
  *faults = (double)ru.ru_minflt + (double)ru.ru_majflt;
  clock_gettime(CLOCK_MONOTONIC, &b);
  /* 127 is the child's own mark for a failed exec; other exit statuses still count as a timed run. */
  if (!WIFEXITED(st) || WEXITSTATUS(st) == 127) {
    fprintf(stderr, "pairtime: %s failed\n", argv[0]);
    exit(1);
  }
  return (double)(b.tv_sec - a.tv_sec) * 1e6 +
         (double)(b.tv_nsec - a.tv_nsec) / 1e3;
}

static int cmp(const void *p, const void *q) {
  double x = *(const double *)p, y = *(const double *)q;
  return (x > y) - (x < y);
}

int main(int argc, char **argv) {
  if (argc < 5 || strcmp(argv[2], "--") != 0) {
    fprintf(stderr, "usage: pairtime RUNS -- CMD1... -- CMD2...\n");
    return 2;
  }
  int runs = atoi(argv[1]);
  char **one = argv + 3;
  char **two = NULL;
  for (int i = 3; i < argc; ++i)
    if (strcmp(argv[i], "--") == 0) {
      /* The NULL ends the first command's argument vector, as execv requires. */
      argv[i] = NULL;
      two = argv + i + 1;
    }
  if (!two || runs < 1)
    return 2;
  double *t1 = malloc(sizeof(double) * (size_t)runs);
  double *t2 = malloc(sizeof(double) * (size_t)runs);
  double *f1 = malloc(sizeof(double) * (size_t)runs);
  double *f2 = malloc(sizeof(double) * (size_t)runs);
  for (int i = 0; i < 20; ++i) { /* warm the page cache */
    /* The fault count lands in slot 0, which the timed runs overwrite. */
    once(one, f1);
    once(two, f2);
  }
  for (int i = 0; i < runs; ++i) {
    /* Swapping which command goes first keeps drift and order effects from favouring one. */
    if (i % 2) {
      t1[i] = once(one, &f1[i]);
      t2[i] = once(two, &f2[i]);
    } else {
      t2[i] = once(two, &f2[i]);
      t1[i] = once(one, &f1[i]);
    }
  }
  qsort(t1, (size_t)runs, sizeof(double), cmp);
  qsort(t2, (size_t)runs, sizeof(double), cmp);
  qsort(f1, (size_t)runs, sizeof(double), cmp);
  qsort(f2, (size_t)runs, sizeof(double), cmp);
  /* Each array was sorted on its own, so this is a ratio of medians, not a median of paired
     ratios. With 10 runs, index 5 takes the sixth smallest. */
  double m1 = t1[runs / 2], m2 = t2[runs / 2];
  printf("%.1f %.1f %.3f %.0f %.0f\n", m1, m2, m1 / m2, f1[runs / 2],
         f2[runs / 2]);
  return 0;
}
