// The run's standard output and standard error, handed to the page's
// script a write at a time as the bytes the program wrote: Module.write
// is called with the descriptor (1 or 2) and a view of the bytes.
mergeInto(LibraryManager.library, {
  fd_write: function (fd, iov, iovcnt, pnum) {
    var num = 0;
    for (var i = 0; i < iovcnt; i++) {
      var ptr = HEAPU32[(iov >> 2) + 2 * i];
      var len = HEAPU32[(iov >> 2) + 2 * i + 1];
      Module["write"](fd, HEAPU8.subarray(ptr, ptr + len));
      num += len;
    }
    HEAPU32[pnum >> 2] = num;
    return 0;
  },
});
