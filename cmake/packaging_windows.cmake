# Windows package: filled in below.
